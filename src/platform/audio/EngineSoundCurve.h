#pragma once
// How a car's engine sounds at a given speed and throttle: the pitch rises
// quickly off idle and flattens towards top speed (like climbing through the
// gears), the engine gets a little louder on the throttle, and both follow
// their target smoothly so a bump in speed does not make the note jump.
namespace engine {

struct EngineSoundTuning {
  float idlePitch = 0.8f;
  float topPitch = 2.0f;
  float idleVolume = 0.7f;
  float throttleVolume = 0.3f;  // added at full throttle
  float response = 6.0f;        // per second; higher follows the target faster
};

struct EngineSoundLevel {
  float pitch = 0.0f;
  float volume = 0.0f;
};

// speedRatio is |speed| / top speed (clamped to 0..1); throttle is -1..1, reverse counts too.
EngineSoundLevel engineSoundTarget(const EngineSoundTuning& tuning, float speedRatio, float throttle);
// One step of dt seconds from the current level towards the target.
EngineSoundLevel easeEngineSound(const EngineSoundTuning& tuning, EngineSoundLevel current, EngineSoundLevel target,
                                 float dt);

}  // namespace engine
