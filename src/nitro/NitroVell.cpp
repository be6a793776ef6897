#include "nitro/NitroVell.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/CarController.h"

namespace {

// The push eases off over the last few km/h below the boosted top speed, as
// the motor does under its own limit: a full push up to the limit carries the
// car past it, into the limiter's brakes.
constexpr float kEaseOffBand = 3.0f;

// Moves by at most `by` toward `target`. What is left within rounding of one
// more move counts as arrived: 200 drains of 0.005 in floats leave a crumb
// that would boost for a 201st step.
float approach(float value, float target, float by) {
  if (std::abs(target - value) <= by * 1.001f) return target;
  return value < target ? value + by : value - by;
}

float blend(float value, float target, float t) { return value + (target - value) * std::clamp(t, 0.0f, 1.0f); }

template <class F>
void forEachFlame(engine::GameObject* group, F&& f) {
  if (!group) return;
  for (engine::Transform* child : group->transform().children())
    if (auto* flame = child->gameObject().GetComponent<engine::ParticleSystem>()) f(*flame);
}

}  // namespace

void NitroVell::describeFields(engine::Fields<NitroVell>& f) {
  f.add("usingNitro", &NitroVell::usingNitro)
      .add("nitroStrength", &NitroVell::nitroStrength)
      .add("nitroRegenerationRate", &NitroVell::nitroRegenerationRate)
      .add("nitroDepletionRate", &NitroVell::nitroDepletionRate)
      .add("nitroCapacity", &NitroVell::nitroCapacity)
      .add("nitroTopSpeed", &NitroVell::nitroTopSpeed)
      .add("nitroGroup", &NitroVell::nitroGroup)
      .add("nitroAudioSource", &NitroVell::nitroAudioSource)
      .add("nitroSound", &NitroVell::nitroSound);
}

void NitroVell::Start() {
  if (engine::AudioSource* source = nitroAudioSource.get()) source->clip = nitroSound;
  rigid = GetComponent<engine::Rigidbody>();
  if (auto* car = GetComponent<engine::CarController>()) topspeedCache = car->maxSpeed;
  if (nitroTopSpeed <= topspeedCache)
    engine::Log::warning("NitroVell on '" + gameObject().name() + "': nitroTopSpeed " + std::to_string(nitroTopSpeed) +
                         " is not above the normal top speed " + std::to_string(topspeedCache) +
                         "; the boost cannot make the car faster");
  if (engine::GameObject* group = nitroGroup.get()) {
    group->SetActive(true);
    // Flames only while boosting: each step emits them one by one.
    forEachFlame(group, [](engine::ParticleSystem& flame) { flame.emission.enabled = false; });
  }
}

void NitroVell::Nitro() {
  const float dt = engine::Time::fixedDeltaTime();
  auto* car = GetComponent<engine::CarController>();
  const float speed = car ? car->currentSpeed() : 0.0f;
  engine::AudioSource* source = nitroAudioSource.get();
  boosting_ = usingNitro && nitroCapacity > 0 && speed > 0;
  if (boosting_) {
    if (car) car->maxSpeed = nitroTopSpeed;
    nitroCapacity = approach(nitroCapacity, 0, nitroDepletionRate * dt);
    if (engine::Rigidbody* body = rigid.get()) {
      float push = nitroStrength * std::clamp((nitroTopSpeed - speed) / kEaseOffBand, 0.0f, 1.0f);
      body->AddForce(transform().forward() * push, engine::ForceMode::Acceleration);
    }
    if (source) {
      if (!source->isPlaying()) source->Play();
      source->volume = blend(source->volume, 1.0f, 2 * dt);
      source->pitch = blend(source->pitch, 1.5f, 2 * dt);
    }
    forEachFlame(nitroGroup.get(), [](engine::ParticleSystem& flame) { flame.Emit(1); });
  } else {
    if (source) {
      // It keeps playing, fading out.
      source->volume = blend(source->volume, 0.0f, 2 * dt);
      source->pitch = blend(source->pitch, 1.0f, 2 * dt);
    }
    if (car) car->maxSpeed = topspeedCache;
    if (!usingNitro && nitroRegenerationRate > 0)
      nitroCapacity = approach(nitroCapacity, 1, nitroRegenerationRate * dt);
  }
}
