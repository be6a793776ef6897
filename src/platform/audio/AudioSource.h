#pragma once
// A sound emitter on a scene object, and the one listener of the game.
// Windowed, sources play through OpenAL; headless (no device) they keep the
// same state and timing, so game logic that asks isPlaying() behaves alike.
//
// Sounds run on real (unscaled) time: a pause by time scale 0 does not stop
// them, AudioListener::setPause(true) does. A non-looping clip plays for its
// length divided by its pitch. One-shots count for isPlaying(); Stop, Pause
// and UnPause act on them too. A clip without samples never plays.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/data/FieldsFwd.h"

namespace engine {

class AudioSystem;
struct VoiceSettings;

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
  bool music = false;      // heard at the music volume; every other sound at the effects volume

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

  static void describeFields(engine::Fields<AudioSource>& f);

  // Device side; see AudioDevice. The voice of the main clip, or null without a
  // device, when it is not playing or while it lost its voice to more important sounds.
  struct Voice;
  Voice* voice() const;

 private:
  friend class AudioSystem;

  // One sound the source plays: its clip (Play) or a one-shot.
  struct Playback {
    AudioClipPtr clip;
    float volumeScale = 1.0f;
    double position = 0;       // seconds into the clip, pitch included
    double advancedAt = 0;     // real time the position was last brought up to
    std::uint64_t ticket = 0;  // 0 when not playing; never reused, so a stale voice claim cannot match
    int voice = -1;            // index into the device's voices, if it was given one
  };

  bool running() const;  // not paused by the source or the listener
  bool loops(const Playback& p) const { return &p == &main_ && loop; }
  double positionNow(const Playback& p) const;
  bool finished(const Playback& p) const;
  void advance();  // brings every playback's position up to now
  void settle();   // advances and ends what has played to its end
  void begin(Playback& p);
  void end(Playback& p);
  bool refusePlayWhenInactive(const char* what) const;
  // Device side, called by AudioSystem.
  void syncVoices();
  VoiceSettings voiceSettings(const Playback& p) const;
  void startVoice(Playback& p, int voice);
  void pauseVoices(bool pause);

  Playback main_;
  std::vector<Playback> oneShots_;
  bool paused_ = false;
  AudioSystem* system_ = nullptr;  // set once it first played
};

// The ears of the game: a pause switch and a master volume for every sound.
// Windowed, the sound is heard from the object carrying the enabled listener
// (the object tagged MainCamera when there is none).
class AudioListener : public Component {
 public:
  static bool pause();
  static void setPause(bool paused);
  static float volume();
  static void setVolume(float volume);  // clamped to 0..1
  // The music's and the other sounds' share, 0..1, on top of the master
  // volume; playing sounds follow from the next frame.
  static float musicVolume();
  static float effectsVolume();
  static void setMusicVolume(float volume);
  static void setEffectsVolume(float volume);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
