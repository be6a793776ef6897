/*
 * Plays a main clip and any number of overlapping one-shots for a scene object, keeping time by
 * the clock rather than by asking the device. Each playback stores a position and when it was last
 * brought up to date, so isPlaying() and the end of a clip work the same without sound. A voice is
 * optional: a playback that gets none, or loses it, runs on silently, and syncVoices() tries to
 * win one back at the right place. Code that changes the pause state must call advance() first, or
 * time is counted under the wrong state.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"

namespace engine {
namespace {

// Counts from 1, leaving 0 free to mean "not playing".
std::uint64_t nextTicket() {
  static std::uint64_t last = 0;
  return ++last;
}

double now() { return Time::clock().unscaledTime; }

// OpenAL takes no pitch of 0 or below, so the clock does not either.
float playablePitch(float pitch) { return std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.01f, 10.0f); }

// A volume that is not finite counts as silence, whereas such a pitch falls back to normal speed.
float playableVolume(float volume) { return std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f); }

}  // namespace

// --- state and timing ----------------------------------------------------------

bool AudioSource::running() const { return !paused_ && !AudioListener::pause(); }

// At position 1.0 with pitch 1.5, two seconds later this gives 4.0. The result is not wrapped for
// loops; advance() does that.
double AudioSource::positionNow(const Playback& p) const {
  double position = p.position;
  if (running()) position += std::max(0.0, now() - p.advancedAt) * playablePitch(pitch);
  return position;
}

bool AudioSource::finished(const Playback& p) const {
  // The ticket is tested first because an ended playback has no clip to take a length from.
  return p.ticket == 0 || (!loops(p) && positionNow(p) >= double(p.clip->length));
}

// With a looping clip of 2 seconds, a position of 5 is stored as 1, so one second remains if loop
// is then turned off.
void AudioSource::advance() {
  auto bring = [this](Playback& p) {
    if (p.ticket == 0) return;
    p.position = positionNow(p);
    // Loops keep their place within the clip, so turning loop off ends this round.
    if (loops(p)) p.position = std::fmod(p.position, double(p.clip->length));
    // Stamped even while paused, which is how paused time gets discarded.
    p.advancedAt = now();
  };
  bring(main_);
  for (Playback& p : oneShots_) bring(p);
}

// end() only marks a one-shot with ticket 0; the erase afterwards removes it, so the vector is not
// changed while it is being walked.
void AudioSource::settle() {
  advance();
  if (main_.ticket && finished(main_)) end(main_);
  for (Playback& p : oneShots_)
    if (finished(p)) end(p);
  std::erase_if(oneShots_, [](const Playback& p) { return p.ticket == 0; });
}

// Computed from the clock, so it is right even before the next Update() has cleaned up. A pause of
// this source gives false, but a listener pause does not.
bool AudioSource::isPlaying() const {
  if (paused_) return false;
  if (main_.ticket && !finished(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [this](const Playback& p) { return !finished(p); });
}

// The caller must have set the clip and volumeScale, since a voice may be loaded and configured
// before this returns.
void AudioSource::begin(Playback& p) {
  // Registers with the audio system once, on the first sound; voiceSettings() relies on system_
  // being set.
  if (!system_) {
    system_ = &gameObject().world().system<AudioSystem>();
    system_->add(*this);
  }
  p.ticket = nextTicket();
  p.position = 0;
  p.advancedAt = now();
  p.voice = -1;
  if (AudioDevice* device = AudioDevice::get()) {
    int voice = device->claim(p.ticket, priority);
    // Without a voice the playback still counts as playing and keeps its time.
    if (voice >= 0) startVoice(p, voice);
  }
}

void AudioSource::end(Playback& p) {
  // Must come before the ticket is cleared, because the device checks it before giving up the
  // voice.
  if (AudioDevice* device = AudioDevice::get()) device->release(p.voice, p.ticket);
  p.ticket = 0;
  p.voice = -1;
  p.clip.reset();
}

// --- controls --------------------------------------------------------------------

bool AudioSource::refusePlayWhenInactive(const char* what) const {
  if (isActiveAndEnabled()) return false;
  Log::warning(std::string(what) + " on the disabled audio source of '" + gameObject().name() + "' does nothing");
  return true;
}

void AudioSource::Play() {
  if (refusePlayWhenInactive("Play")) return;
  advance();  // one-shots keep their place when Play unpauses them
  // Play always restarts: the previous main sound ends even if the new clip turns out to be
  // unplayable.
  end(main_);
  paused_ = false;
  if (!clip || clip->samples.empty()) return;
  main_.clip = clip;
  main_.volumeScale = 1.0f;
  begin(main_);
  pauseVoices(!running());  // one-shots paused by Pause() go on with the new clip
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (refusePlayWhenInactive("PlayOneShot")) return;
  if (!oneShot) {
    Log::warning("PlayOneShot on '" + gameObject().name() + "' was given no clip");
    return;
  }
  if (oneShot->samples.empty()) return;
  settle();  // drops finished one-shots before adding one
  Playback& p = oneShots_.emplace_back();
  p.clip = oneShot;
  // Negative scales become 0, but values above 1 are kept and can raise the gain.
  p.volumeScale = std::max(0.0f, volumeScale);
  begin(p);
}

void AudioSource::Stop() {
  end(main_);
  for (Playback& p : oneShots_) end(p);
  oneShots_.clear();
  // Cleared so that a one-shot started after Stop() is not held by an earlier Pause().
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  // Has to precede the flag: once paused_ is set, the time since the last update would no longer
  // be counted.
  advance();
  paused_ = true;
  pauseVoices(true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  // Still paused here, so this moves the time stamp but not the position. A clip paused at 3
  // seconds for 10 seconds goes on from 3, not 13.
  advance();
  paused_ = false;
  // The listener may still be paused, in which case the voices stay paused too.
  pauseVoices(!running());
}

// Runs on every enable, so re-enabling the object starts the clip from the beginning.
void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() { settle(); }

void AudioSource::OnDestroy() {
  Stop();
  // The system must drop this source before it is gone.
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

// --- device side ---------------------------------------------------------------------

AudioSource::Voice* AudioSource::voice() const {
  AudioDevice* device = AudioDevice::get();
  return device && main_.ticket ? device->voice(main_.voice, main_.ticket) : nullptr;
}

VoiceSettings AudioSource::voiceSettings(const Playback& p) const {
  VoiceSettings settings;
  const float share = music ? AudioListener::musicVolume() : AudioListener::effectsVolume();
  // Volume 0.5, scale 0.8 and a share of 0.5 give 0.2. The master volume is absent because the
  // device applies it to the listener.
  settings.gain = mute ? 0.0f : playableVolume(volume) * p.volumeScale * share;
  settings.pitch = playablePitch(pitch);
  settings.looping = loops(p);
  float blend = std::clamp(std::isfinite(spatialBlend) ? spatialBlend : 0.0f, 0.0f, 1.0f);
  glm::vec3 where = transform().position();
  if (blend >= 1.0f) {
    settings.inWorld = true;
    settings.position = where;
  } else {
    // Partly positioned: the sound sits that fraction of the way from the
    // listener's head to the source, in the listener's own frame.
    const ListenerPose& ears = system_->listenerPose();
    // A source 10 units to the listener's right with blend 0.5 is placed 5 units to the right;
    // blend 0 puts it at the head, with no direction.
    settings.position = blend * (glm::inverse(ears.rotation) * (where - ears.position));
  }
  return settings;
}

// Starts from the current position, so a sound that regains a voice joins in where it would have
// been by now. Settings are applied before play() so the first moment is not heard with the
// previous user's gain or pitch.
void AudioSource::startVoice(Playback& p, int voice) {
  AudioDevice& device = *AudioDevice::get();
  p.voice = voice;
  device.load(voice, p.clip, positionNow(p));
  device.configure(voice, voiceSettings(p));
  if (running()) device.play(voice);
}

void AudioSource::pauseVoices(bool pause) {
  AudioDevice* device = AudioDevice::get();
  if (!device) return;
  auto apply = [&](const Playback& p) {
    // A voice lost to another sound must not be paused or resumed on that sound's behalf.
    if (!device->holds(p.voice, p.ticket)) return;
    if (pause) device->pause(p.voice);
    else device->resume(p.voice);
  };
  apply(main_);
  for (const Playback& p : oneShots_) apply(p);
}

void AudioSource::syncVoices() {
  AudioDevice* device = AudioDevice::get();
  if (!device) return;
  auto apply = [&](Playback& p) {
    if (p.ticket == 0) return;
    if (device->holds(p.voice, p.ticket)) {
      // Passes on the current volume, pitch, mute and position, so changes to them are heard while
      // the sound plays.
      device->configure(p.voice, voiceSettings(p));
      return;
    }
    // It lost its voice to a more important sound; take one back once one is free.
    int regained = device->claimFree(p.ticket, priority);
    if (regained >= 0) startVoice(p, regained);
  };
  apply(main_);
  for (Playback& p : oneShots_) apply(p);
}

// --- authored fields ---------------------------------------------------------

void AudioSource::describeFields(engine::Fields<AudioSource>& f) {
  // Only authored settings are listed; playback positions, tickets and the pause state are not
  // part of the fields.
  f.add("clip", &AudioSource::clip)
      .add("volume", &AudioSource::volume)
      .add("pitch", &AudioSource::pitch)
      .add("loop", &AudioSource::loop)
      .add("playOnAwake", &AudioSource::playOnAwake)
      .add("mute", &AudioSource::mute)
      .add("priority", &AudioSource::priority)
      .add("spatialBlend", &AudioSource::spatialBlend)
      .add("music", &AudioSource::music);
}

}  // namespace engine
