#pragma once
// A car's nitro boost. While `usingNitro` is set, the tank holds nitro and the
// car rolls forward, the car may go up to `nitroTopSpeed`, is pushed forward,
// plays the rising boost sound and sprays flames from its exhausts; the tank
// drains meanwhile and refills slowly once the boost is let go. Sits beside
// the car's CarController and Rigidbody. What sets `usingNitro` is the
// scene's nitro control (NitroControl), never this component.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody;
}  // namespace engine

class NitroVell : public engine::Component {
 public:
  engine::Handle<engine::Rigidbody> rigid;  // taken at start
  float topspeedCache = 0;                  // the car's normal top speed, read at start
  bool usingNitro = false;
  float nitroStrength = 5;                  // m/s² along the car's forward while boosting
  float nitroRegenerationRate = 0.1f;       // tank per second, refilling
  float nitroDepletionRate = 0.25f;         // tank per second, boosting
  float nitroCapacity = 1;                  // 1 full, 0 empty
  float nitroTopSpeed = 0;                  // km/h while boosting, as CarController::maxSpeed
  engine::Handle<engine::GameObject> nitroGroup;  // its direct children's particle systems are the flames
  engine::Handle<engine::AudioSource> nitroAudioSource;
  engine::AudioClipPtr nitroSound;

  void Start() override;
  void FixedUpdate() override { Nitro(); }
  // One physics step of the boost.
  void Nitro();
  // Whether the last step boosted.
  bool boosting() const { return boosting_; }

  static void describeFields(engine::Fields<NitroVell>& f);

 private:
  bool boosting_ = false;
};
