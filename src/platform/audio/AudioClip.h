#pragma once
// A sound loaded by name ("click" -> sounds/click.wav or .ogg under the asset
// folders). A missing sound gives a silent clip and one warning, never a crash.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/FieldCodecFwd.h"

namespace engine {

struct AudioClip {
  std::string name;
  std::string file;        // empty when missing
  float length = 0.0f;     // seconds
  int sampleRate = 44100;
  int channels = 1;
  std::vector<short> samples;  // interleaved 16-bit PCM
  unsigned buffer = 0;     // OpenAL buffer, owned by the audio device
  bool missing() const { return file.empty(); }

  static std::shared_ptr<AudioClip> load(std::string_view name);
  static void clearCache();
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Read and written by name; defined in the .cpp, so this header needs no JSON.
template <>
struct FieldCodec<AudioClipPtr> {
  static const char* typeName() { return "sound"; }
  static void load(const Json& j, AudioClipPtr& out, LoadContext& ctx);
  static Json save(const AudioClipPtr& c);
};

}  // namespace engine
