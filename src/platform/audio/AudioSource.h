#pragma once
// A sound emitter on a scene object, and the one listener of the game.
// Windowed, sources play through OpenAL; headless (no device) they keep the
// same state and timing, so game logic that asks isPlaying() behaves alike.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  int priority = 128;      // 0 most important .. 256 least; low ones are dropped first when voices run out
  float spatialBlend = 0;  // 0 plain stereo (UI, music), 1 positioned in the world

  void Play();
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  template <class F>
  static void describeFields(F& f) {
    f.add("clip", &AudioSource::clip)
        .add("volume", &AudioSource::volume)
        .add("pitch", &AudioSource::pitch)
        .add("loop", &AudioSource::loop)
        .add("playOnAwake", &AudioSource::playOnAwake)
        .add("mute", &AudioSource::mute)
        .add("priority", &AudioSource::priority)
        .add("spatialBlend", &AudioSource::spatialBlend);
  }

  // Device side; see AudioDevice.
  struct Voice;
  Voice* voice() const { return voice_; }

 private:
  Voice* voice_ = nullptr;
  bool playing_ = false;
  bool paused_ = false;
  double playStartedAt_ = 0;  // for headless timing of non-looping clips
};

// The ears of the game: a pause switch and a master volume for every sound.
class AudioListener : public Component {
 public:
  static bool pause();
  static void setPause(bool paused);
  static float volume();
  static void setVolume(float volume);  // clamped to 0..1
};

}  // namespace engine
