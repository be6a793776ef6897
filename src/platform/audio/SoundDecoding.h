#pragma once
// Turns the bytes of a sound file into 16-bit PCM. Each decoder says in plain
// words what is wrong with a file it refuses, so the warning can name it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedSound {
  int sampleRate = 0;
  int channels = 0;            // 1 or 2
  std::vector<short> samples;  // interleaved
  std::string error;           // set when the file was refused; samples are empty then

  bool ok() const { return error.empty(); }
  float seconds() const {
    return sampleRate > 0 && channels > 0 ? float(samples.size() / channels) / float(sampleRate) : 0.0f;
  }
};

// RIFF/WAVE with 8 or 16-bit integer PCM, mono or stereo.
DecodedSound decodeWav(std::string_view bytes);
// Ogg Vorbis, mono or stereo.
DecodedSound decodeOgg(std::string_view bytes);

}  // namespace engine
