// Which pacing a window gets from the driver's answer, and the pacer's slots.
#include <gtest/gtest.h>

#include "platform/backend/FramePacing.h"

using engine::FramePacer;
using engine::FramePacing;

TEST(FramePacing, TheDriversAnswerAndTheCapDecideVsyncAndSleep) {
  struct Case {
    int cap;
    bool vsyncTook;
    int refresh;
    bool vsync;
    double sleepHz;
  };
  const Case cases[] = {
      {-1, true, 60, true, 0},     // vsync alone keeps the display's pace
      {-1, false, 60, false, 60},  // refused: sleep to the display's rate
      {-1, false, 0, false, 60},   // and 60 where the rate is unknown
      {-1, false, 144, false, 144},
      {30, true, 60, true, 30},    // a cap under the display's rate sleeps on top of vsync
      {120, true, 60, true, 0},    // above it, vsync is the cap
      {45, false, 60, false, 45},
      {0, true, 60, false, 0},     // uncapped: no vsync, no sleep
      {0, false, 0, false, 0},
  };
  for (const Case& c : cases) {
    FramePacing p = engine::choosePacing(c.cap, c.vsyncTook, c.refresh);
    EXPECT_EQ(p.vsync, c.vsync) << c.cap << " " << c.vsyncTook << " " << c.refresh;
    EXPECT_EQ(p.sleepHz, c.sleepHz) << c.cap << " " << c.vsyncTook << " " << c.refresh;
    EXPECT_FALSE(p.text.empty());
  }
}

TEST(FramePacer, SlotsFollowEachOtherAndALateFrameStartsAFreshOne) {
  using namespace std::chrono;
  FramePacer pacer;
  pacer.setRate(50);  // 20 ms slots
  const auto t0 = FramePacer::Clock::time_point{} + seconds(100);
  EXPECT_EQ(pacer.nextDeadline(t0), t0 + milliseconds(20));
  EXPECT_EQ(pacer.nextDeadline(t0 + milliseconds(25)), t0 + milliseconds(40)) << "a short frame keeps the cadence";
  // 30 ms late past the slot: the next slot starts now instead of hurrying two frames out.
  EXPECT_EQ(pacer.nextDeadline(t0 + milliseconds(90)), t0 + milliseconds(110));
  pacer.restart();
  EXPECT_EQ(pacer.nextDeadline(t0 + seconds(5)), t0 + seconds(5) + milliseconds(20));
}
