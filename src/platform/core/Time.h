#pragma once
// Game and real time of the running world. Game time is scaled by the time
// scale; unscaled (real) time is not. During a fixed step deltaTime() is the
// fixed step, as physics callbacks expect. Each world owns its clock; these
// read the current world's (the one running a frame, else the newest), and an
// idle clock when no world exists.
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 0.1f;
  static constexpr std::int64_t kFixedStepMicros = 20000;  // kFixedDeltaTime in ticks of 1 us

  static float time();              // game time of this frame (fixed time inside a fixed step)
  static float deltaTime();         // scaled frame time, or the fixed step inside one
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float timeScale();
  static void setTimeScale(float scale);  // negative values are refused and logged
  static std::int64_t frameCount();
  static bool inFixedStep();

  // Owned and driven by each world's frame loop.
  struct Clock {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1;
    // Fixed steps are counted in whole ticks: the scaled game time fed to
    // them, in whole microseconds, holds `fixedTicks` steps of 0.02 s, no
    // epsilon. `fixedAccumulator` is what is left over towards the next step
    // (the interpolation of drawn poses reads it).
    double fixedFed = 0;
    std::int64_t fixedTicks = 0;
    double fixedAccumulator = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
  };
  static Clock& clock();
};

}  // namespace engine
