#pragma once
// How a windowed game keeps its frame rate: the display's vsync where the
// driver grants a swap interval, else a precise sleep after each swap. A cap
// below the display's rate is slept to on top of vsync.
#include <chrono>
#include <string>

namespace engine {

struct FramePacing {
  bool vsync = false;   // ask the driver for a swap interval
  double sleepHz = 0;   // sleep to this rate after each swap; 0: no sleeping
  std::string text;     // what is in force, for the log
};

// cap: frames a second asked for (0 uncapped, below 0 the display's rate);
// vsyncTook: whether the driver reported a swap interval other than 0;
// refreshHz: the display's rate, 0 when unknown (60 is assumed).
FramePacing choosePacing(int cap, bool vsyncTook, int refreshHz);

// Sleeps out what is left of each frame's slot at a given rate.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  void setRate(double hz);
  double rate() const { return hz_; }
  // After the swap: sleeps until the slot ends. A late frame starts a new
  // slot rather than hurrying the next ones to catch up.
  void wait();
  // Where the next slot ends, given now; for wait() and its tests.
  Clock::time_point nextDeadline(Clock::time_point now);
  // After a long stop (minimised): the next frame starts a fresh slot.
  void restart() { next_ = {}; }

 private:
  double hz_ = 0;
  Clock::duration period_{};
  Clock::time_point next_{};
};

}  // namespace engine
