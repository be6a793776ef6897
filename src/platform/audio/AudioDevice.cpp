/*
 * Drives OpenAL for the game: opens one device and context, hands out a limited set of sources as
 * voices, and uploads clips into buffers on first use. A sound claims a voice with its ticket,
 * then load(), configure() and play() act on that voice's source. The ticket decides who owns a
 * voice, so a sound that lost its voice can no longer reach it through voice() or release().
 * Buffers are tracked by weak pointers and freed by collectBuffers() or when the device closes.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/core/Log.h"

namespace engine {
namespace {

// Holds the single device; an empty pointer means closed, and get() then returns null.
std::unique_ptr<AudioDevice>& openDevice() {
  static std::unique_ptr<AudioDevice> device;
  return device;
}

// Never reset, so repeated failed attempts to open a device log just one warning per process.
bool warnedNoDevice = false;

// The sound drivers under OpenAL (ALSA's library above all) write a screen
// of their own complaints to stderr when there is no sound card; the one
// line that matters is ours ("the game runs silent"). Their stderr is
// muted while the device opens.
ALCdevice* openQuietly(const char* deviceName) {
#if defined(__unix__)
  // Flushed first so that text already buffered still reaches the real stderr.
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  int null = ::open("/dev/null", O_WRONLY);
  // Muted only if the original descriptor was saved, since otherwise it could not be restored.
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(deviceName);
  // Pushes out anything buffered during the open while stderr still points at /dev/null.
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (null >= 0) close(null);
  return device;
#else
  return alcOpenDevice(deviceName);
#endif
}

void warnSilent(const std::string& why) {
  if (warnedNoDevice) return;
  warnedNoDevice = true;
  Log::warning("No sound device: " + why + "; the game runs silent");
}

}  // namespace

// When a device is already open this returns true at once and ignores both arguments.
bool AudioDevice::open(const char* deviceName, int voices) {
  auto& current = openDevice();
  if (current) return true;
  ALCdevice* device = openQuietly(deviceName);
  if (!device) {
    warnSilent(deviceName ? "'" + std::string(deviceName) + "' cannot be opened" : "the default device cannot be opened");
    return false;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // The context has to go before the device it belongs to is closed.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    warnSilent("no OpenAL context could be made");
    return false;
  }
  // From here the AudioDevice owns both handles, so the reset() below also destroys the context
  // and closes the device.
  current.reset(new AudioDevice(device, context, voices));
  if (current->voiceCount() == 0) {
    current.reset();
    warnSilent("the device gives no voices");
    return false;
  }
  // The volume may have been set while no device was open; AudioListener kept it, and it takes
  // effect here.
  current->setMasterVolume(AudioListener::volume());
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  Log::message(std::string("Sound device: ") + (name && *name ? name : "unnamed") + ", " +
               std::to_string(current->voiceCount()) + " voices");
  return true;
}

void AudioDevice::close() { openDevice().reset(); }

AudioDevice* AudioDevice::get() { return openDevice().get(); }

AudioDevice::AudioDevice(ALCdevice* device, ALCcontext* context, int voices)
    : device_(device), context_(context), pool_(0) {
  // Gain falls as reference / distance once past the reference distance: at OpenAL's default
  // rolloff, 5 units gives 1.0, 10 gives 0.5, and from 500 on it stays at 0.01.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // The device may give fewer sources than asked for; use what it gives.
  for (int i = 0; i < voices; ++i) {
    ALuint source = 0;
    // Clears any older error so that the check below speaks only for alGenSources.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;
    alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
    // The index equals the position in voices_, which is how pool voice numbers find their source.
    voices_.push_back({source, i});
  }
  // Sized only now, so the pool never grants a voice that has no source behind it.
  pool_ = VoicePool(int(voices_.size()));
}

// Order matters: sources are stopped and detached first because OpenAL refuses to delete a buffer
// that a source still uses. The context is then released before it is destroyed, and the device
// closes last.
AudioDevice::~AudioDevice() {
  for (auto& v : voices_) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
  }
  for (auto& [clip, buffer] : buffers_) {
    // Clips that outlive the device forget their buffer name, so a device opened later uploads
    // them again.
    if (auto live = clip.lock()) live->buffer = 0;
    alDeleteBuffers(1, &buffer);
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

// --- voices ------------------------------------------------------------------

int AudioDevice::claim(std::uint64_t ticket, int priority) {
  VoicePool::Grant grant = pool_.acquire(ticket, priority);
  // An evicted sound is still audible on the source until it is stopped here. Its owner is not
  // told; it notices when holds() fails for its ticket.
  if (grant.voice >= 0 && grant.evicted) alSourceStop(voices_[size_t(grant.voice)].source);
  return grant.voice;
}

int AudioDevice::claimFree(std::uint64_t ticket, int priority) { return pool_.acquireFree(ticket, priority); }

void AudioDevice::release(int voice, std::uint64_t ticket) {
  // A late release from a sound that already lost the voice must not stop the new holder.
  if (!pool_.holds(voice, ticket)) return;
  ALuint source = voices_[size_t(voice)].source;
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);  // so the clip's buffer can be freed
  pool_.release(voice, ticket);
}

AudioSource::Voice* AudioDevice::voice(int index, std::uint64_t ticket) {
  return pool_.holds(index, ticket) ? &voices_[size_t(index)] : nullptr;
}

void AudioDevice::load(int voice, const AudioClipPtr& clip, double offsetSeconds) {
  ALuint source = voices_[size_t(voice)].source;
  // OpenAL does not allow the buffer of a playing source to be changed.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, ALint(bufferFor(clip)));
  // An offset of 5.0 into a 2.0 second clip becomes 1.0. The length is tested after bufferFor(),
  // because a failed upload sets it to 0 and fmod by 0 gives NaN.
  if (clip->length > 0) offsetSeconds = std::fmod(std::max(offsetSeconds, 0.0), double(clip->length));
  alSourcef(source, AL_SEC_OFFSET, float(offsetSeconds));
}

void AudioDevice::configure(int voice, const VoiceSettings& s) {
  ALuint source = voices_[size_t(voice)].source;
  alSourcef(source, AL_GAIN, s.gain);
  alSourcef(source, AL_PITCH, s.pitch);
  alSourcei(source, AL_LOOPING, s.looping ? AL_TRUE : AL_FALSE);
  // Relative sources have their position read in the listener's own frame, so a zero position sits
  // at the listener's head.
  alSourcei(source, AL_SOURCE_RELATIVE, s.inWorld ? AL_FALSE : AL_TRUE);
  alSource3f(source, AL_POSITION, s.position.x, s.position.y, s.position.z);
}

void AudioDevice::play(int voice) { alSourcePlay(voices_[size_t(voice)].source); }
void AudioDevice::pause(int voice) { alSourcePause(voices_[size_t(voice)].source); }

void AudioDevice::resume(int voice) {
  ALuint source = voices_[size_t(voice)].source;
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // A stopped source is left alone, because alSourcePlay would start a finished sound again from
  // its beginning.
  if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(source);
}

// --- listener and buffers ------------------------------------------------------

void AudioDevice::setListener(const ListenerPose& pose) {
  // OpenAL wants a forward and an up vector; an unrotated listener looks along -z with +y up.
  glm::vec3 at = pose.rotation * glm::vec3(0, 0, -1);
  glm::vec3 up = pose.rotation * glm::vec3(0, 1, 0);
  float orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
  alListener3f(AL_POSITION, pose.position.x, pose.position.y, pose.position.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

void AudioDevice::setMasterVolume(float volume) { alListenerf(AL_GAIN, volume); }

// Returns the clip's buffer, uploading the samples on first use. 0 means the upload failed, and
// the source is then left without a buffer.
ALuint AudioDevice::bufferFor(const AudioClipPtr& clip) {
  if (clip->buffer) return clip->buffer;
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  // Any channel count other than 2 is handed over as mono.
  ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, clip->samples.data(), ALsizei(clip->samples.size() * sizeof(short)),
               clip->sampleRate);
  // One check covers both calls above, since OpenAL keeps the first error until it is read.
  if (alGetError() != AL_NO_ERROR) {
    Log::warning("Sound '" + clip->name + "' could not be handed to the sound device; it stays silent");
    alDeleteBuffers(1, &buffer);
    // Emptied so that it is not offered (and warned about) again.
    clip->samples.clear();
    clip->length = 0;
    return 0;
  }
  clip->buffer = buffer;
  // Stored as a weak pointer, so the device's list does not keep a clip alive.
  buffers_.emplace_back(clip, buffer);
  return buffer;
}

// A playing sound holds its clip, so an expired entry has no playback left, and release() has
// already detached the buffer from the voice it gave back.
void AudioDevice::collectBuffers() {
  std::erase_if(buffers_, [](auto& entry) {
    if (!entry.first.expired()) return false;
    alDeleteBuffers(1, &entry.second);
    return true;
  });
}

}  // namespace engine
