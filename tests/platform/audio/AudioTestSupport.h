#pragma once
// Helpers for the audio tests: WAV bytes built in code, and a scratch asset
// folder that AudioClip::load looks in instead of the game's.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine::testing {

inline void putU16(std::string& out, unsigned v) {
  out += char(v & 0xff);
  out += char((v >> 8) & 0xff);
}
inline void putU32(std::string& out, std::uint32_t v) {
  putU16(out, v & 0xffff);
  putU16(out, v >> 16);
}

// Lines of the capture that contain the text.
inline int linesWith(const LogCapture& log, std::string_view part) {
  int n = 0;
  for (const LogLine& line : log.lines())
    if (line.text.find(part) != std::string::npos) ++n;
  return n;
}

// A RIFF/WAVE file. Samples are stored as given: 0..255 for 8-bit, signed for
// 16-bit. declaredDataSize < 0 writes the true size of the data chunk.
inline std::string wavBytes(int channels, int bits, int rate, const std::vector<int>& samples,
                            long declaredDataSize = -1) {
  std::string data;
  for (int s : samples) {
    if (bits == 8) data += char(std::uint8_t(s));
    else putU16(data, unsigned(std::uint16_t(std::int16_t(s))));
  }
  std::string out = "RIFF";
  putU32(out, std::uint32_t(36 + data.size()));
  out += "WAVEfmt ";
  putU32(out, 16);
  putU16(out, 1);
  putU16(out, unsigned(channels));
  putU32(out, std::uint32_t(rate));
  putU32(out, std::uint32_t(rate * channels * bits / 8));
  putU16(out, unsigned(channels * bits / 8));
  putU16(out, unsigned(bits));
  out += "data";
  putU32(out, std::uint32_t(declaredDataSize < 0 ? long(data.size()) : declaredDataSize));
  return out + data;
}

// Mono 16-bit silence of the given length at 8 kHz.
inline std::string silentWav(float seconds) {
  return wavBytes(1, 16, 8000, std::vector<int>(size_t(seconds * 8000), 0));
}

// Points the asset folders at a fresh scratch folder for one test and puts
// everything back afterwards (roots, clip cache, listener state).
class AudioAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoots_ = Resources::assetRoots();
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/carpark-audio-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "sounds");
    Resources::setAssetRoots({root_.string()});
    AudioClip::clearCache();
    AudioListener::setPause(false);
    AudioListener::setVolume(1.0f);
  }
  void TearDown() override {
    AudioListener::setPause(false);
    AudioListener::setVolume(1.0f);
    AudioClip::clearCache();
    Resources::setAssetRoots(savedRoots_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  void writeSound(const std::string& fileName, std::string_view bytes) {
    std::ofstream out(root_ / "sounds" / fileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  AudioClipPtr silentClip(const std::string& name, float seconds) {
    writeSound(name + ".wav", silentWav(seconds));
    return AudioClip::load(name);
  }

  std::filesystem::path root_;

 private:
  std::vector<std::string> savedRoots_;
};

}  // namespace engine::testing
