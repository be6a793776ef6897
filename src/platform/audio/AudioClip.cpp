/*
 * Loads sounds by name, decodes them to PCM and shares one clip per name through a locked cache.
 * AudioClip::load() checks the cache, decodes on a miss without holding the lock, then stores the
 * result. Decoding yields a clip even on failure, so callers get a silent one rather than null.
 * The field codec at the end lets authored data refer to a clip by its name alone.
 */
#include "platform/audio/AudioClip.h"

#include <mutex>
#include <unordered_map>

#include "platform/audio/SoundDecoding.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/data/FieldCodec.h"

namespace engine {
namespace {

// Scene loads run on a worker thread, so the cache is shared between threads.
struct ClipCache {
  // Guards `clips`; hold it for every access to the map, but not while decoding.
  std::mutex mutex;
  std::unordered_map<std::string, AudioClipPtr> clips;
};

ClipCache& clipCache() {
  static ClipCache c;
  return c;
}

// A missing or refused sound still gives a clip: silent, length 0.
AudioClipPtr decodeClip(const std::string& name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  std::optional<std::string> path;
  bool ogg = false;
  if (!name.empty()) {
    // The .wav wins when both formats exist; .ogg is tried only if no .wav is found.
    path = Resources::locateAsset("sounds/" + name + ".wav");
    if (!path) {
      path = Resources::locateAsset("sounds/" + name + ".ogg");
      ogg = path.has_value();
    }
  }
  if (!path) {
    Log::warning("Sound '" + name + "' was not found (looked for sounds/" + name +
                 ".wav and .ogg in the asset folders); it stays silent");
    // `file` is still empty here, which is what makes missing() true.
    return clip;
  }
  std::optional<std::string> bytes = Resources::readFile(*path);
  DecodedSound sound;
  if (!bytes) sound.error = "the file cannot be read";
  else sound = ogg ? decodeOgg(*bytes) : decodeWav(*bytes);
  if (!sound.ok()) {
    Log::warning("Sound '" + name + "' (" + *path + ") cannot be played: " + sound.error + "; it stays silent");
    return clip;
  }
  // Set only once decoding has succeeded, so missing() also reports true for a file that exists
  // but cannot be read or decoded.
  clip->file = *path;
  clip->sampleRate = sound.sampleRate;
  clip->channels = sound.channels;
  clip->length = sound.seconds();
  // Moved out last, after the length has been taken from the decoded sound.
  clip->samples = std::move(sound.samples);
  return clip;
}

}  // namespace

// Silent clips are cached like good ones, so a missing sound is looked up and warned about once
// until clearCache().
std::shared_ptr<AudioClip> AudioClip::load(std::string_view name) {
  ClipCache& c = clipCache();
  std::string key(name);
  {
    std::lock_guard lock(c.mutex);
    if (auto it = c.clips.find(key); it != c.clips.end()) return it->second;
  }
  // Decoding happens outside the lock; if two threads race, the first one stored wins.
  AudioClipPtr clip = decodeClip(key);
  std::lock_guard lock(c.mutex);
  // emplace() keeps an existing entry, so a thread that lost the race drops its own clip and
  // returns the stored one.
  return c.clips.emplace(key, std::move(clip)).first->second;
}

// Clips in use survive this, but loading the same name afterwards creates a separate clip object.
void AudioClip::clearCache() {
  ClipCache& c = clipCache();
  std::lock_guard lock(c.mutex);
  c.clips.clear();
}

// JSON null clears the reference; a value of the wrong type is reported and `out` is not assigned.
void FieldCodec<AudioClipPtr>::load(const Json& j, AudioClipPtr& out, LoadContext& ctx) {
  if (j.is_null()) out.reset();
  else if (j.is_string()) out = AudioClip::load(j.get<std::string>());
  else detail::wrongType(ctx, "sound name", j);
}

// A null clip is written as JSON null, which load() turns back into a null clip.
Json FieldCodec<AudioClipPtr>::save(const AudioClipPtr& c) {
  return c ? Json(c->name) : Json();
}

}  // namespace engine
