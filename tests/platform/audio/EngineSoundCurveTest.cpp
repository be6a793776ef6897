#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/EngineSoundCurve.h"

namespace engine {
namespace {

TEST(EngineSoundCurve, PitchClimbsFromIdleToTopAndThrottleAddsVolume) {
  EngineSoundTuning t;  // idle 0.8, top 2.0, volume 0.7 + 0.3 at full throttle
  struct Case {
    float ratio, throttle, pitch, volume;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.8f, 0.7f},
      {1.0f, 1.0f, 2.0f, 1.0f},
      {0.5f, 0.5f, 1.7f, 0.85f},  // past the linear midpoint (1.4): the note rises early
      {3.0f, -1.0f, 2.0f, 1.0f},  // beyond top speed, in reverse
      {NAN, NAN, 0.8f, 0.7f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ratio) + " / " + std::to_string(c.throttle));
    EngineSoundLevel l = engineSoundTarget(t, c.ratio, c.throttle);
    EXPECT_NEAR(l.pitch, c.pitch, 1e-5);
    EXPECT_NEAR(l.volume, c.volume, 1e-5);
  }
}

TEST(EngineSoundCurve, EasingReachesTheTargetAtTheSameRateWhateverTheFrameRate) {
  EngineSoundTuning t;
  EngineSoundLevel idle{0.8f, 0.7f}, top{2.0f, 1.0f};
  auto run = [&](int steps, float dt) {
    EngineSoundLevel l = idle;
    for (int i = 0; i < steps; ++i) l = easeEngineSound(t, l, top, dt);
    return l;
  };
  EngineSoundLevel fast = run(60, 1.0f / 60), slow = run(20, 1.0f / 20);
  EXPECT_NEAR(fast.pitch, slow.pitch, 1e-4);
  EXPECT_NEAR(fast.volume, slow.volume, 1e-4);
  EXPECT_NEAR(fast.pitch, 2.0f, 0.01f);  // within a second at response 6

  EngineSoundLevel oneFrame = run(1, 1.0f / 60);
  EXPECT_GT(oneFrame.pitch, idle.pitch);
  EXPECT_LT(oneFrame.pitch, 1.0f);  // a bump does not jump the note
}

}  // namespace
}  // namespace engine
