// Checks what the asset generators wrote at build time: every sound is a
// well-formed 16-bit mono 44.1 kHz WAV of the intended length and loudness,
// every picture decodes at its intended size and is not fully transparent.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Two tables drive two parameterised tests, so each row runs and fails as a case of its own. A
// sound is read whole into memory, parseWav walks its chunks into a Wav, and the test then
// measures length and peak from the samples. A picture goes through stb_image, and its alpha bytes
// are counted. Nothing is generated here: both tests look under one folder of the build tree, so
// the generators must have run first.
const std::string kGenerated = CARPARK_BINARY_DIR "/generated";

// The name is both the file name without ".wav" and the test case's name; the length is met within
// 1%, not exactly.
struct ExpectedSound {
  const char* name;
  double seconds;
};

// Only sounds listed here are tested, so a new one needs a row.
const ExpectedSound kSounds[] = {
    {"engine_loop", 1.0}, {"click", 0.04},  {"win", 1.5},  {"loss", 1.5},          {"countdown", 1.0},
    {"nitro", 1.2},       {"coin", 0.45},   {"horn", 0.5}, {"parking_done", 1.3}, {"music_loop", 8.0},
    {"nitro_loop", 1.0},
};

// Unlike a sound's length, width and height must match exactly.
struct ExpectedPicture {
  const char* path;  // resource path without extension
  int width, height;
};

// The paths must be spelled just as in the table of tools/gen_pictures.cpp, "My/Textrues"
// included, because they are used to open the files.
const ExpectedPicture kPictures[] = {
    {"UI/button", 256, 96},          {"UI/button_green", 256, 96},     {"UI/button_red", 256, 96},
    {"UI/panel", 512, 512},          {"UI/circle", 128, 128},          {"UI/white", 16, 16},
    {"UI/fade", 16, 16},             {"UI/star", 128, 128},            {"UI/coin", 128, 128},
    {"UI/clock", 128, 128},          {"UI/pause", 128, 128},           {"UI/arrow_left", 160, 160},
    {"UI/arrow_right", 160, 160},    {"UI/arrow_up", 160, 160},        {"UI/arrow_down", 160, 160},
    {"UI/pedal_gas", 160, 224},      {"UI/pedal_brake", 160, 224},     {"UI/nitro", 128, 128},
    {"UI/steering_sedan", 256, 256}, {"UI/steering_sports", 256, 256}, {"UI/steering_muscle", 256, 256},
    {"UI/control_switch", 128, 128}, {"UI/lock", 128, 128},            {"UI/loading_bar_bg", 512, 32},
    {"UI/loading_bar_fill", 512, 32}, {"UI/logo", 1024, 512},          {"UI/background", 1280, 720},
    {"Textures/asphalt", 512, 512},  {"Textures/grass", 256, 256},     {"Textures/concrete", 256, 256},
    {"Textures/motion_blur_mask", 128, 72},
    {"My/Textrues/8", 128, 160},     {"My/Textrues/12", 128, 160},     {"My/Textrues/16", 128, 160},     {"My/Textrues/18", 128, 160},
};

// Failure messages name the file rather than dumping the table row's bytes.
void PrintTo(const ExpectedSound& s, std::ostream* os) { *os << s.name; }
void PrintTo(const ExpectedPicture& p, std::ostream* os) { *os << p.path; }

// A file that cannot be opened gives an empty vector, which parseWav then reports as not being
// RIFF/WAVE.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The top byte is widened before its shift, since 128 or more shifted by 24 does not fit a signed
// int. Bytes 68, 172, 0, 0 give 68 + 172 * 256 = 44100.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

struct Wav {
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;
};

// Walks the RIFF chunks; returns an empty error string when the file is well formed.
std::string parseWav(const std::vector<uint8_t>& bytes, Wav& wav) {
  // The size test comes first: it keeps the two compares inside the buffer and the subtraction
  // below from wrapping.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return "not a RIFF/WAVE file";
  if (le32(bytes.data() + 4) != bytes.size() - 8) return "RIFF size does not match the file size";
  bool haveFormat = false, haveData = false;
  // Starts after the 12-byte RIFF header and goes on only while a whole 8-byte chunk header is
  // left.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint8_t* chunk = bytes.data() + at;
    const uint32_t size = le32(chunk + 4);
    if (at + 8 + size > bytes.size()) return "chunk runs past the end of the file";
    // The fields read here end at byte 24 of the chunk, 16 past its header. A shorter chunk is
    // skipped and ends up as "no fmt chunk".
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      wav.format = le16(chunk + 8);
      wav.channels = le16(chunk + 10);
      wav.rate = le32(chunk + 12);
      wav.bits = le16(chunk + 22);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Stops before an odd last byte, so no sample reads past the chunk.
      for (uint32_t i = 0; i + 1 < size; i += 2) wav.samples.push_back(static_cast<int16_t>(le16(chunk + 8 + i)));
      haveData = true;
    }
    // RIFF pads chunks to an even length without counting the pad byte: a size of 5 moves on by
    // 14.
    at += 8 + size + (size & 1);
  }
  if (!haveFormat) return "no fmt chunk";
  if (!haveData) return "no data chunk";
  return "";
}

class GeneratedSound : public testing::TestWithParam<ExpectedSound> {};

TEST_P(GeneratedSound, IsMono16BitAtTheRightLengthAndLevel) {
  const ExpectedSound& expected = GetParam();
  const std::string path = kGenerated + "/sounds/" + expected.name + ".wav";
  Wav wav;
  const std::string error = parseWav(readFile(path), wav);
  ASSERT_EQ(error, "") << path;
  EXPECT_EQ(wav.format, 1) << "PCM";
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.rate, 44100u);
  EXPECT_EQ(wav.bits, 16);
  const double seconds = static_cast<double>(wav.samples.size()) / 44100;
  // For the 0.04 s click, 1% allows about 17 samples either side of 1764.
  EXPECT_NEAR(seconds, expected.seconds, expected.seconds * 0.01);
  int peak = 0;
  // Widened to int because the magnitude of -32768 does not fit in 16 bits.
  for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // Stops here on silence, as the logarithm of zero below would be minus infinity.
  ASSERT_GT(peak, 0) << "silent";
  const double peakDb = 20 * std::log10(peak / 32768.0);
  // -6 dB is about half of full scale, so the loudest sample must reach 16423 of 32768.
  EXPECT_GE(peakDb, -6.0);
  EXPECT_LE(peakDb, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, GeneratedSound, testing::ValuesIn(kSounds),
                         [](const testing::TestParamInfo<ExpectedSound>& info) { return std::string(info.param.name); });

class GeneratedPicture : public testing::TestWithParam<ExpectedPicture> {};

TEST_P(GeneratedPicture, DecodesAtItsSizeWithVisiblePixels) {
  const ExpectedPicture& expected = GetParam();
  const std::string path = kGenerated + "/Resources/" + expected.path + ".png";
  int width = 0, height = 0, channels = 0;
  // Asking for 4 channels gives RGBA whatever the file stores, so alpha is every fourth byte;
  // `channels` receives the file's own count.
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << path << ": " << stbi_failure_reason();
  EXPECT_EQ(width, expected.width);
  EXPECT_EQ(height, expected.height);
  size_t visible = 0;
  // Loops over the decoded size, not the expected one, so a picture of the wrong size is still
  // read within its buffer.
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) visible += pixels[i * 4 + 3] > 0;
  stbi_image_free(pixels);
  EXPECT_GT(visible, 0u) << "fully transparent";
}

// Test names may hold only letters, digits and underscores, so "UI/button" becomes "UI_button".
// Two paths that differ only in such characters would clash, and names must be unique.
std::string testNameOf(const char* path) {
  std::string name;
  for (const char* c = path; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, GeneratedPicture, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<ExpectedPicture>& info) { return testNameOf(info.param.path); });

}  // namespace
