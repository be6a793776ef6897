/*
 * Checks AudioClip::load against real files: lookup by bare name under a sounds folder, caching,
 * the silent clip given for a name that cannot be loaded, and the sounds the game itself uses. The
 * ClipLoading tests write into the scratch asset root that their fixture sets up, while GameSounds
 * loads from the asset roots already in force. Each test opens a LogCapture before loading,
 * because the number of warnings is part of the result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "audio/AudioTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

using ClipLoading = testing::AudioAssetsTest;

TEST_F(ClipLoading, FindsWavThenOggUnderSoundsAndCachesByName) {
  // 16000 stored values in two channels are 8000 frames, which at 8000 Hz last 1.0 s: length
  // counts frames, samples.size() counts values.
  writeSound("beep.wav", testing::wavBytes(2, 16, 8000, std::vector<int>(8000 * 2, 0)));
  std::ifstream in(CARPARK_FIXTURE_DIR "/sounds/tone.ogg", std::ios::binary);
  writeSound("tone.ogg", std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});

  LogCapture log;
  AudioClipPtr beep = AudioClip::load("beep");
  EXPECT_FALSE(beep->missing());
  EXPECT_EQ(beep->file, (root_ / "sounds/beep.wav").string());
  EXPECT_FLOAT_EQ(beep->length, 1.0f);
  EXPECT_EQ(beep->channels, 2);
  EXPECT_EQ(beep->samples.size(), 16000u);
  // Compares pointers, so the second load has to return the same clip object, not an equal copy.
  EXPECT_EQ(AudioClip::load("beep"), beep);

  AudioClipPtr tone = AudioClip::load("tone");
  EXPECT_EQ(tone->file, (root_ / "sounds/tone.ogg").string());
  EXPECT_NEAR(tone->length, 0.5f, 0.01f);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ClipLoading, MissingOrBrokenSoundsAreSilentAndWarnOnce) {
  writeSound("cracked.wav", "RIFF\x10\0\0\0WAVEjunk");
  writeSound("garbage.ogg", "not an ogg at all");
  const char* names[] = {"nowhere", "cracked", "garbage", "../escape", ""};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    LogCapture log;
    AudioClipPtr clip = AudioClip::load(name);
    // A failed name must be remembered too: this second load may not add a second warning to the
    // one counted below.
    AudioClip::load(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->missing());
    EXPECT_EQ(clip->length, 0.0f);
    EXPECT_TRUE(clip->samples.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("'" + std::string(name) + "'"), std::string::npos) << log.lines()[0].text;
  }
}

TEST_F(ClipLoading, PlayingASilentClipDoesNothing) {
  World world;
  LogCapture log;
  auto& source = GameObject::Create("horn").AddComponent<AudioSource>();
  source.clip = AudioClip::load("no_such_sound");
  source.Play();
  source.PlayOneShot(source.clip);
  source.PlayOneShot(nullptr);
  world.runFrames(3, 1.0f / 60);
  EXPECT_FALSE(source.isPlaying());
  // The one line comes from load; playing the silent clip twice adds none.
  EXPECT_EQ(testing::linesWith(log, "no_such_sound"), 1);
  EXPECT_EQ(testing::linesWith(log, "was given no clip"), 1);
}

// The sounds the build generates must be ones our decoder plays.
TEST(GameSounds, EveryGeneratedSoundLoads) {
  // The cache outlives a test, so it is emptied to make these names come from the files.
  AudioClip::clearCache();
  LogCapture log;
  for (const char* name : {"click", "win", "loss", "countdown", "nitro", "coin", "parking_done", "music_loop", "horn",
                           "engine_loop"}) {
    AudioClipPtr clip = AudioClip::load(name);
    EXPECT_FALSE(clip->missing()) << name;
    EXPECT_GT(clip->length, 0.0f) << name;
  }
  EXPECT_TRUE(log.lines().empty());
  AudioClip::clearCache();
}

}  // namespace
}  // namespace engine
