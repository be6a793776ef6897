#pragma once
// The sound card, through OpenAL: one process-wide device and context, a fixed
// set of voices (OpenAL sources) handed out by priority, and one OpenAL buffer
// per clip, made the first time the clip plays.
//
// Only the windowed game opens it (engine::AudioDevice::open()); headless runs
// never do, and sources then keep their state and timing without sound. When no
// device can be opened the game logs one warning and stays silent.
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/audio/VoicePool.h"

namespace engine {

struct AudioSource::Voice {
  ALuint source = 0;  // the OpenAL source name
  int index = 0;      // in the device's pool
};

// Where and how one voice sounds this frame.
struct VoiceSettings {
  float gain = 1.0f;
  float pitch = 1.0f;
  bool looping = false;
  bool inWorld = false;  // true: position is a world position; false: relative to the listener
  glm::vec3 position{0.0f};
};

struct ListenerPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class AudioDevice {
 public:
  static constexpr int kDefaultVoices = 32;
  // Sources closer than this are heard at full volume; further away they fade
  // with the inverse of the distance. Car-sized, so a chase camera still hears the car.
  static constexpr float kReferenceDistance = 5.0f;
  static constexpr float kMaxDistance = 500.0f;

  // Opens the named OpenAL device (null: the system default). True when open.
  static bool open(const char* deviceName = nullptr, int voices = kDefaultVoices);
  static void close();
  static AudioDevice* get();  // null while closed

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // A voice for a new sound; may take one from a less important sound, which
  // is silenced. -1 when every voice is held by a more important sound.
  int claim(std::uint64_t ticket, int priority);
  // A free voice only (for a sound winning back the voice it lost).
  int claimFree(std::uint64_t ticket, int priority);
  void release(int voice, std::uint64_t ticket);
  bool holds(int voice, std::uint64_t ticket) const { return pool_.holds(voice, ticket); }
  AudioSource::Voice* voice(int index, std::uint64_t ticket);
  int voiceCount() const { return pool_.size(); }

  // Binds the clip and seeks to the offset (seconds, wrapped for loops); does not start it.
  void load(int voice, const AudioClipPtr& clip, double offsetSeconds);
  void configure(int voice, const VoiceSettings& settings);
  void play(int voice);
  void pause(int voice);
  void resume(int voice);  // plays a paused or not yet started voice; one that ran out stays stopped

  void setListener(const ListenerPose& pose);
  void setMasterVolume(float volume);
  // Frees the buffers of clips that nothing holds any more.
  void collectBuffers();

 private:
  AudioDevice(ALCdevice* device, ALCcontext* context, int voices);
  ALuint bufferFor(const AudioClipPtr& clip);

  ALCdevice* device_;
  ALCcontext* context_;
  std::vector<AudioSource::Voice> voices_;
  VoicePool pool_;
  std::vector<std::pair<std::weak_ptr<AudioClip>, ALuint>> buffers_;
};

}  // namespace engine
