/*
 * Decodes a whole Ogg Vorbis file held in memory into interleaved 16-bit samples. decodeOgg gives
 * vorbisfile a MemoryReader and the callbacks that read, seek and tell on it, gathers the decoded
 * bytes chunk by chunk, then copies them into the sample vector. Once the file has opened, each
 * way out passes through ov_clear.
 */
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/SoundDecoding.h"

namespace engine {
namespace {

// vorbisfile reads through these callbacks from the bytes already in memory.
struct MemoryReader {
  std::string_view bytes;
  size_t pos = 0;
};

size_t readBytes(void* out, size_t size, size_t count, void* source) {
  auto& r = *static_cast<MemoryReader*>(source);
  size_t want = size * count;
  // pos cannot pass the end, because seekBytes refuses such targets, so this subtraction does not
  // wrap.
  size_t n = std::min(want, r.bytes.size() - r.pos);
  std::memcpy(out, r.bytes.data() + r.pos, n);
  r.pos += n;
  // Counts whole items, as fread does; 0 at the end of the bytes tells vorbisfile there is no
  // more.
  return size ? n / size : 0;
}

int seekBytes(void* source, ogg_int64_t offset, int whence) {
  auto& r = *static_cast<MemoryReader*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(r.pos) : ogg_int64_t(r.bytes.size());
  ogg_int64_t to = base + offset;
  if (to < 0 || to > ogg_int64_t(r.bytes.size())) return -1;
  r.pos = size_t(to);
  return 0;
}

long tellBytes(void* source) { return long(static_cast<MemoryReader*>(source)->pos); }

DecodedSound refuse(std::string why) {
  DecodedSound s;
  s.error = std::move(why);
  return s;
}

}  // namespace

DecodedSound decodeOgg(std::string_view bytes) {
  MemoryReader reader{bytes};
  // No close callback, since the reader owns nothing. The reader must outlive file, which keeps a
  // pointer to it.
  ov_callbacks callbacks{readBytes, seekBytes, nullptr, tellBytes};
  OggVorbis_File file;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return refuse("not an Ogg Vorbis file");

  DecodedSound s;
  const vorbis_info* info = ov_info(&file, -1);
  if (!info || (info->channels != 1 && info->channels != 2)) {
    ov_clear(&file);
    return refuse("only mono and stereo Ogg Vorbis files play");
  }
  s.sampleRate = int(info->rate);
  s.channels = info->channels;

  char chunk[8192];
  int section = 0;
  std::string pcm;
  for (;;) {
    long n = ov_read(&file, chunk, sizeof chunk, 0 /*little endian*/, 2 /*16-bit*/, 1 /*signed*/, &section);
    if (n == 0) break;
    // A gap in the data is reported as a negative value too, so it refuses the whole file.
    if (n < 0) {
      ov_clear(&file);
      return refuse("the Vorbis stream is damaged");
    }
    pcm.append(chunk, size_t(n));
  }
  ov_clear(&file);

  // Two bytes a sample: 4096 bytes of stereo make 4096 / 4 = 1024 frames.
  size_t frames = pcm.size() / (2 * size_t(s.channels));
  if (frames == 0) return refuse("no samples");
  s.samples.resize(frames * size_t(s.channels));
  std::memcpy(s.samples.data(), pcm.data(), s.samples.size() * sizeof(short));
  return s;
}

}  // namespace engine
