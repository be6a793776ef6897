/*
 * Walks the chunks of a RIFF/WAVE file in memory and converts its samples to signed 16-bit.
 * decodeWav checks the 12-byte header, has checkFormat vet the fmt chunk, steps over unknown
 * chunks by their stated size and stops at the first data chunk. The fmt chunk must therefore come
 * before the samples. A refusal returns a sound with only its error set.
 */
#include <cstdint>
#include <cstring>

#include "platform/audio/SoundDecoding.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, so p needs no alignment and the host's byte order does not matter. Read as
// unsigned, since a negative char would spread its sign over the high bits.
std::uint16_t readU16(const char* p) {
  auto b = reinterpret_cast<const unsigned char*>(p);
  return std::uint16_t(b[0] | (b[1] << 8));
}
std::uint32_t readU32(const char* p) {
  auto b = reinterpret_cast<const unsigned char*>(p);
  // Widened before the shift: a top byte of 0x80 or more would not fit a signed int.
  return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
}

DecodedSound refuseWav(std::string why) {
  DecodedSound s;
  s.error = std::move(why);
  return s;
}

struct Format {
  std::uint16_t tag = 0, channels = 0, bits = 0, blockAlign = 0;
  std::uint32_t rate = 0;
};

// Checks the fmt chunk; returns an empty string when the format is one we play.
std::string checkFormat(std::string_view chunk, Format& f) {
  if (chunk.size() < 16) return "the fmt chunk is too short";
  f.tag = readU16(chunk.data());
  f.channels = readU16(chunk.data() + 2);
  f.rate = readU32(chunk.data() + 4);
  f.blockAlign = readU16(chunk.data() + 12);
  f.bits = readU16(chunk.data() + 14);
  // Extensible headers carry the real format in the first two bytes of their sub-format GUID.
  if (f.tag == kFormatExtensible && chunk.size() >= 26) f.tag = readU16(chunk.data() + 24);
  // An extensible header too short to hold a sub-format keeps its own tag and is refused here.
  if (f.tag != kFormatPcm) return "format " + std::to_string(f.tag) + " is not integer PCM";
  if (f.channels != 1 && f.channels != 2)
    return std::to_string(f.channels) + " channels (only mono and stereo play)";
  if (f.bits != 8 && f.bits != 16) return std::to_string(f.bits) + "-bit samples (only 8 and 16-bit play)";
  if (f.rate < 1000 || f.rate > 192000) return "sample rate " + std::to_string(f.rate) + " Hz is out of range";
  // 16-bit stereo needs 2 * 16 / 8 = 4. The checks above make the accepted value at least 1, so
  // decodeWav can divide by it.
  if (f.blockAlign != f.channels * f.bits / 8) return "block size does not match channels and sample size";
  return {};
}

}  // namespace

DecodedSound decodeWav(std::string_view bytes) {
  // The size test comes first because substr throws when it starts past the end.
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return refuseWav("not a RIFF/WAVE file");

  Format format;
  bool haveFormat = false;
  std::string_view data;
  bool haveData = false;
  size_t pos = 12;
  // A tail shorter than a chunk header ends the walk without an error.
  while (pos + 8 <= bytes.size()) {
    std::string_view id = bytes.substr(pos, 4);
    size_t size = readU32(bytes.data() + pos + 4);
    size_t body = pos + 8;
    size_t available = bytes.size() - body;
    if (id == "data") {
      if (size > available)
        return refuseWav("truncated: the data chunk says " + std::to_string(size) + " bytes but the file holds " +
                      std::to_string(available));
      data = bytes.substr(body, size);
      haveData = true;
      break;  // nothing after the samples matters
    }
    // Keeps body + size within the file; only the padding byte can then carry pos past the end,
    // which the loop condition catches.
    if (size > available) return refuseWav("truncated inside the '" + std::string(id) + "' chunk");
    if (id == "fmt ") {
      if (std::string why = checkFormat(bytes.substr(body, size), format); !why.empty()) return refuseWav(why);
      haveFormat = true;
    }
    pos = body + size + (size & 1);  // chunks are padded to an even size
  }
  if (!haveFormat) return refuseWav("no fmt chunk before the samples");
  if (!haveData) return refuseWav("no data chunk");

  // 10 bytes of 16-bit stereo give 10 / 4 = 2 frames, and the last 2 bytes are ignored.
  size_t frames = data.size() / format.blockAlign;  // a partial last frame is dropped
  if (frames == 0) return refuseWav("no samples");

  DecodedSound s;
  s.sampleRate = int(format.rate);
  s.channels = format.channels;
  size_t count = frames * format.channels;
  s.samples.resize(count);
  // 16-bit samples keep their bits, so 0xFFFF becomes -1. 8-bit ones are shifted and scaled: 0
  // becomes -32768, 128 becomes 0 and 255 becomes 32512.
  if (format.bits == 16) {
    for (size_t i = 0; i < count; ++i) s.samples[i] = short(readU16(data.data() + 2 * i));
  } else {
    // 8-bit WAV samples are unsigned around 128.
    for (size_t i = 0; i < count; ++i) s.samples[i] = short((int(std::uint8_t(data[i])) - 128) * 256);
  }
  return s;
}

}  // namespace engine
