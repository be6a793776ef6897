/*
 * Awake sets up the looping source and finds the car; Update then turns speed and throttle into a
 * target level, eases level_ towards it and writes the result to the source. Stopping the source
 * while the engine is off also makes the next start begin right on its target.
 */
#include "platform/vehicle/CarEngineSound.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/vehicle/CarController.h"
#include "platform/data/Fields.h"

namespace engine {

void CarEngineSound::Awake() {
  AudioSource* source = GetComponent<AudioSource>();
  if (!source) {
    source = &gameObject().AddComponent<AudioSource>();
    source->spatialBlend = 1.0f;  // heard from the car, like any other car
  }
  // A clip already set on the source is kept.
  if (!source->clip) source->clip = AudioClip::load("engine_loop");
  source->loop = true;
  source->playOnAwake = false;  // it starts with the engine
  source_ = source;
  car_ = GetComponent<CarController>();
}

void CarEngineSound::Update() {
  AudioSource* source = source_.get();
  if (!source || !source->isActiveAndEnabled()) return;
  CarController* car = car_.get();
  if (!car) {
    if (!warnedNoCar_) Log::warning("CarEngineSound on '" + gameObject().name() + "' has no CarController; silent");
    // Set once and never cleared, so a missing car is logged once, not every frame.
    warnedNoCar_ = true;
  }
  if (!car || !car->engineRunning()) {
    if (source->isPlaying()) source->Stop();
    return;
  }

  // Each direction is measured against its own limit: a speed of -5 with maxReverseSpeed 10 gives
  // ratio 0.5. A limit of zero gives 0 instead of a division by zero.
  float top = car->currentSpeed() >= 0 ? car->maxSpeed : car->maxReverseSpeed;
  float ratio = top > 0 ? std::abs(car->currentSpeed()) / top : 0.0f;
  EngineSoundLevel target = engineSoundTarget(tuning(), ratio, car->input().throttle);
  if (!source->isPlaying()) {
    level_ = target;  // a fresh start begins on the note, not by sliding up from nothing
    source->pitch = level_.pitch;
    source->volume = level_.volume;
    source->Play();
  }
  level_ = easeEngineSound(tuning(), level_, target, Time::deltaTime());
  source->pitch = level_.pitch;
  source->volume = level_.volume;
}

// --- authored fields ---------------------------------------------------------

void CarEngineSound::describeFields(engine::Fields<CarEngineSound>& f) {
  f.add("idlePitch", &CarEngineSound::idlePitch)
      .add("topPitch", &CarEngineSound::topPitch)
      .add("idleVolume", &CarEngineSound::idleVolume)
      .add("throttleVolume", &CarEngineSound::throttleVolume)
      .add("response", &CarEngineSound::response);
}

}  // namespace engine
