/*
 * Maps speed and throttle to a target pitch and volume, then moves a given level part of the way
 * there; neither function keeps state, so the caller holds the level between steps.
 */
#include "platform/audio/EngineSoundCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

EngineSoundLevel engineSoundTarget(const EngineSoundTuning& t, float speedRatio, float throttle) {
  float r = std::isfinite(speedRatio) ? std::clamp(speedRatio, 0.0f, 1.0f) : 0.0f;
  float push = std::isfinite(throttle) ? std::min(std::abs(throttle), 1.0f) : 0.0f;
  // With the default tuning, r = 0.5 gives rise = 0.75 and a pitch of 0.8 + 1.2 * 0.75 = 1.7.
  float rise = 1.0f - (1.0f - r) * (1.0f - r);  // ease-out
  return {t.idlePitch + (t.topPitch - t.idlePitch) * rise, std::clamp(t.idleVolume + t.throttleVolume * push, 0.0f, 1.0f)};
}

EngineSoundLevel easeEngineSound(const EngineSoundTuning& t, EngineSoundLevel current, EngineSoundLevel target,
                                 float dt) {
  // Exponential approach: the same feel whatever the frame rate.
  float k = 1.0f - std::exp(-std::max(t.response, 0.0f) * std::max(dt, 0.0f));
  // k stays within 0..1, so a long dt cannot overshoot, and a zero or negative dt leaves the level
  // as it is.
  return {current.pitch + (target.pitch - current.pitch) * k, current.volume + (target.volume - current.volume) * k};
}

}  // namespace engine
