/*
 * Keeps the game-wide pause switch and volumes, and tells the audio system which listener
 * component is enabled. The settings are process-wide values, not members, so they outlast any
 * listener and work without one. The master volume goes straight to the open device, while the
 * music and effects shares are only stored here and read when a source computes its gain.
 */
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// Read by AudioSource::running(), so it stops the sources' clocks as well as their voices.
bool listenerPaused = false;
float masterVolume = 1.0f;
float musicShare = 1.0f, effectsShare = 1.0f;

// A share of the master volume: clamped, and left as it was when not a number.
void setShare(float& share, float volume, const char* what) {
  // std::clamp would let NaN through, because every comparison with it is false.
  if (std::isnan(volume)) {
    Log::warning(std::string("The ") + what + " volume must be a number; it stays as it was");
    return;
  }
  share = std::clamp(volume, 0.0f, 1.0f);
}

// Null when there is no current world or it has no audio system; setPause() then only changes the
// flag.
AudioSystem* runningAudio() {
  World* world = World::current();
  return world ? world->findSystem<AudioSystem>() : nullptr;
}

}  // namespace

bool AudioListener::pause() { return listenerPaused; }

void AudioListener::setPause(bool paused) {
  if (paused == listenerPaused) return;
  AudioSystem* audio = runningAudio();
  // The first hook runs under the old flag and the second under the new one. The order matters
  // because a source's position counts elapsed time according to the flag at the moment it is
  // computed.
  if (audio) audio->beforePauseChange();
  listenerPaused = paused;
  if (audio) audio->afterPauseChange();
}

float AudioListener::volume() { return masterVolume; }
float AudioListener::musicVolume() { return musicShare; }
float AudioListener::effectsVolume() { return effectsShare; }
void AudioListener::setMusicVolume(float volume) { setShare(musicShare, volume, "music"); }
void AudioListener::setEffectsVolume(float volume) { setShare(effectsShare, volume, "effects"); }

void AudioListener::setVolume(float volume) {
  if (std::isnan(volume)) {
    Log::warning("AudioListener volume must be a number; it stays as it was");
    return;
  }
  masterVolume = std::clamp(volume, 0.0f, 1.0f);
  // Without a device the value simply waits; AudioDevice::open() applies it.
  if (AudioDevice* device = AudioDevice::get()) device->setMasterVolume(masterVolume);
}

void AudioListener::OnEnable() { gameObject().world().system<AudioSystem>().setListener(this); }

void AudioListener::OnDisable() {
  if (auto* audio = gameObject().world().findSystem<AudioSystem>()) audio->clearListener(this);
}

}  // namespace engine
