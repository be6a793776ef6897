/*
 * Feeds byte strings to decodeWav and decodeOgg and checks the DecodedSound that comes back:
 * 16-bit samples with channels and rate, or an error text and no samples. WAV input is built in
 * memory by wavBytes and then cut, patched or given a false size to reach each refusal; Ogg input
 * comes from a fixture file. No clip cache, device or asset folder is involved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "audio/AudioTestSupport.h"
#include "platform/audio/SoundDecoding.h"

namespace engine {
namespace {

using testing::wavBytes;

// One format to decode: stored holds the values as written to the file, decoded the 16-bit samples
// expected back. Seconds are frames over rate, so four stereo values at 4000 Hz last 2 / 4000 s.
struct GoodWav {
  const char* label;
  int channels, bits, rate;
  std::vector<int> stored;
  std::vector<short> decoded;
  float seconds;
};

// 8-bit values map by (v - 128) * 256: 0 gives -32768, 128 gives 0, and 255 gives 127 * 256 =
// 32512, just short of the 16-bit maximum.
TEST(WavDecoding, PlayableFormatsGiveSixteenBitSamples) {
  const GoodWav cases[] = {
      {"mono 16-bit", 1, 16, 8000, {0, 32767, -32768, -1}, {0, 32767, -32768, -1}, 4 / 8000.0f},
      {"stereo 16-bit", 2, 16, 4000, {100, -100, 200, -200}, {100, -100, 200, -200}, 2 / 4000.0f},
      // 8-bit is unsigned around 128.
      {"mono 8-bit", 1, 8, 8000, {0, 128, 255}, {-32768, 0, 32512}, 3 / 8000.0f},
      {"stereo 8-bit", 2, 8, 11025, {128, 0, 255, 128}, {0, -32768, 32512, 0}, 2 / 11025.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DecodedSound s = decodeWav(wavBytes(c.channels, c.bits, c.rate, c.stored));
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_EQ(s.channels, c.channels);
    EXPECT_EQ(s.sampleRate, c.rate);
    EXPECT_EQ(s.samples, c.decoded);
    EXPECT_FLOAT_EQ(s.seconds(), c.seconds);
  }
}

TEST(WavDecoding, ChunksBeforeTheSamplesAreSkippedWithTheirPadding) {
  std::string plain = wavBytes(1, 16, 8000, {7, 8});
  // An odd-sized LIST chunk between fmt and data, padded to even.
  std::string list = std::string("LIST") + std::string("\x03\0\0\0", 4) + "abc" + std::string(1, '\0');
  // Offset 36 is where the data chunk starts: 12 bytes of RIFF header, then 8 + 16 for fmt. The
  // RIFF size field is left as it was, 12 bytes too small for the longer file.
  std::string withList = plain.substr(0, 36) + list + plain.substr(36);
  DecodedSound s = decodeWav(withList);
  ASSERT_TRUE(s.ok()) << s.error;
  EXPECT_EQ(s.samples, (std::vector<short>{7, 8}));
}

TEST(WavDecoding, BrokenFilesAreRefusedWithAReason) {
  std::string good = wavBytes(1, 16, 8000, {1, 2, 3, 4});
  std::string wrongMagic = good;
  wrongMagic.replace(8, 4, "AVI ");
  // The explicit lengths keep the zero bytes, which a plain C string would end at. 0x0c is 12:
  // "WAVE" plus the 8-byte data header.
  std::string noFormat = "RIFF" + std::string("\x0c\0\0\0", 4) + "WAVE" + "data" + std::string("\0\0\0\0", 4);
  struct Bad {
    const char* label;
    std::string bytes;
    const char* reason;
  };
  // The 24-bit and six-channel files also hold no samples, so the format has to be judged before
  // the empty data is reported.
  const Bad cases[] = {
      {"truncated data", wavBytes(1, 16, 8000, {1, 2, 3, 4}, 4000), "truncated"},
      {"header cut short", good.substr(0, 30), "truncated"},
      {"wrong magic", wrongMagic, "not a RIFF/WAVE"},
      {"empty file", "", "not a RIFF/WAVE"},
      {"zero-length data", wavBytes(1, 16, 8000, {}), "no samples"},
      {"24-bit", wavBytes(1, 24, 8000, {}), "24-bit"},
      {"six channels", wavBytes(6, 16, 8000, {}), "6 channels"},
      {"no fmt chunk", noFormat, "no fmt chunk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DecodedSound s = decodeWav(c.bytes);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error.find(c.reason), std::string::npos) << s.error;
    EXPECT_TRUE(s.samples.empty());
  }
}

TEST(OggDecoding, DecodesAVorbisToneAndRefusesGarbage) {
  // tone.ogg: 0.5 s of a 440 Hz sine, mono, 22050 Hz, encoded with libvorbisenc.
  std::ifstream in(CARPARK_FIXTURE_DIR "/sounds/tone.ogg", std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A fixture that could not be opened reads as empty; stopping here keeps that apart from a
  // decoder failure.
  ASSERT_FALSE(bytes.empty());
  DecodedSound s = decodeOgg(bytes);
  ASSERT_TRUE(s.ok()) << s.error;
  EXPECT_EQ(s.channels, 1);
  EXPECT_EQ(s.sampleRate, 22050);
  EXPECT_NEAR(s.seconds(), 0.5f, 0.01f);
  short peak = 0;
  for (short v : s.samples) peak = std::max<short>(peak, short(std::abs(v)));
  EXPECT_NEAR(peak, 0.5 * 32767, 0.1 * 32767);  // the tone, not silence

  EXPECT_FALSE(decodeOgg("OggS but not really a vorbis stream").ok());
  // The first 100 bytes of a real file start out as valid Ogg but must still be refused.
  EXPECT_FALSE(decodeOgg(bytes.substr(0, 100)).ok());
}

}  // namespace
}  // namespace engine
