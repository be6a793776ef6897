#pragma once
// The engine note of a car: drives the looping "engine_loop" sound on the
// car's AudioSource from the CarController. Pitch goes from idle to top with
// the speed, volume rises a little with the throttle, and the engine is silent
// while it is off. Adds the AudioSource (and its clip) if the car has none.
#include "platform/audio/EngineSoundCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {

class AudioSource;
class CarController;

class CarEngineSound : public Component {
 public:
  float idlePitch = 0.8f;
  float topPitch = 2.0f;
  float idleVolume = 0.7f;
  float throttleVolume = 0.3f;
  float response = 6.0f;

  void Awake() override;
  void Update() override;

  // What the sound is heading for and where it is now (for tests and debug overlays).
  EngineSoundLevel level() const { return level_; }

  static void describeFields(engine::Fields<CarEngineSound>& f);

 private:
  EngineSoundTuning tuning() const { return {idlePitch, topPitch, idleVolume, throttleVolume, response}; }

  Handle<AudioSource> source_;
  Handle<CarController> car_;
  EngineSoundLevel level_;
  bool warnedNoCar_ = false;
};

}  // namespace engine
