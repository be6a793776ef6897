/*
 * Chooses how frames are paced and times the sleeps. choosePacing turns the cap, the driver's
 * answer and the display's rate into a FramePacing, whose sleepHz suits FramePacer::setRate; wait
 * then sleeps to the deadline that nextDeadline moves on by one period per call.
 */
#include "platform/backend/FramePacing.h"

#include <thread>

namespace engine {

FramePacing choosePacing(int cap, bool vsyncTook, int refreshHz) {
  FramePacing p;
  const int display = refreshHz > 0 ? refreshHz : 60;
  const std::string displayText =
      refreshHz > 0 ? "the display's " + std::to_string(display) + " Hz" : "60 Hz (the display's rate is unknown)";
  if (cap == 0) {
    p.text = "none (uncapped)";
    return p;
  }
  const int rate = cap > 0 ? cap : display;
  p.vsync = vsyncTook;
  if (vsyncTook && rate >= display) {
    p.text = "vsync at " + displayText;
  } else if (vsyncTook) {
    // On a 60 Hz display a cap of 30 lands here, while 60 or 144 is left to vsync alone.
    p.sleepHz = rate;
    p.text = "vsync, and a sleep to " + std::to_string(rate) + " frames a second";
  } else {
    p.sleepHz = rate;
    p.text = "a sleep to " + std::to_string(rate) + " frames a second (the driver gives no swap interval; " +
             (cap > 0 ? "asked for" : displayText) + ")";
  }
  return p;
}

void FramePacer::setRate(double hz) {
  hz_ = hz > 0 ? hz : 0;
  period_ = hz_ > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz_))
                    : Clock::duration{};
  // Forgets the old deadline, so the first slot at the new rate counts from now.
  next_ = {};
}

FramePacer::Clock::time_point FramePacer::nextDeadline(Clock::time_point now) {
  // Chaining slots from the last deadline keeps small delays from adding up. With a 10 ms period
  // and a deadline at 100, now = 103 gives 110, but now = 112 gives 122.
  if (next_ == Clock::time_point{} || now >= next_ + period_) next_ = now + period_;
  else next_ += period_;
  return next_;
}

void FramePacer::wait() {
  if (hz_ <= 0) return;
  auto now = Clock::now();
  auto deadline = nextDeadline(now);
  if (deadline > now) std::this_thread::sleep_until(deadline);
}

}  // namespace engine
