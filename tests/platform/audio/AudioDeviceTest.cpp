/*
 * Runs AudioSource and AudioListener against an open AudioDevice and reads the outcome back from
 * OpenAL itself. A test opens the device with a chosen number of voices, builds a World, plays
 * sources and advances frames; voice() then leads to the OpenAL source whose state, gain, position
 * or offset is queried. Voices are shared by priority, where a lower number matters more. The
 * device and the listener's settings are global, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/AudioTestSupport.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;

ALint stateOf(ALuint source) {
  // Zero is none of OpenAL's source states, so a failed query cannot pass for playing, paused or
  // stopped.
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// Real OpenAL through OpenAL Soft's null output, which mixes without a sound card.
class OpenAlDevice : public testing::AudioAssetsTest {
 protected:
  void openWith(int voices) {
    setenv("ALSOFT_DRIVERS", "null", 1);  // read when OpenAL first starts in this process
    if (!AudioDevice::open(nullptr, voices)) GTEST_SKIP() << "OpenAL Soft's null output cannot be opened here";
  }
  // The test's local World is already gone here. The device closes while the cached clips and
  // their folder still exist; the base class then clears both.
  void TearDown() override {
    AudioDevice::close();
    AudioAssetsTest::TearDown();
  }
  // The name also becomes the clip's file name, so differently named speakers get separate clips
  // and buffers.
  AudioSource& speaker(const std::string& name, float clipSeconds, int priority = 128) {
    auto& s = GameObject::Create(name).AddComponent<AudioSource>();
    s.clip = silentClip(name, clipSeconds);
    s.priority = priority;
    return s;
  }
};

TEST_F(OpenAlDevice, PlaysPausesWithTheListenerAndFreesBuffersOfDroppedClips) {
  openWith(AudioDevice::kDefaultVoices);
  World world;
  AudioSource& s = speaker("horn", 1.0f);
  s.Play();
  world.frame(kFrameSeconds);
  ASSERT_NE(s.voice(), nullptr);
  // Both ids are copied now because Stop takes the voice away and the clip is dropped later, yet
  // OpenAL is still asked about them.
  ALuint source = s.voice()->source;
  ALuint buffer = s.clip->buffer;
  ASSERT_NE(buffer, 0u);
  ALint bound = 0;
  alGetSourcei(source, AL_BUFFER, &bound);
  EXPECT_EQ(ALuint(bound), buffer);
  EXPECT_EQ(stateOf(source), AL_PLAYING);

  // No frame runs between these calls and checks: pausing has to reach OpenAL at once.
  AudioListener::setPause(true);
  EXPECT_EQ(stateOf(source), AL_PAUSED);
  AudioListener::setPause(false);
  EXPECT_EQ(stateOf(source), AL_PLAYING);
  s.Pause();
  EXPECT_EQ(stateOf(source), AL_PAUSED);
  AudioListener::setPause(true);
  AudioListener::setPause(false);  // the source's own pause still holds
  EXPECT_EQ(stateOf(source), AL_PAUSED);
  s.UnPause();
  EXPECT_EQ(stateOf(source), AL_PLAYING);

  AudioListener::setVolume(0.25f);
  ALfloat gain = 0;
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.25f);

  s.Stop();
  EXPECT_EQ(s.voice(), nullptr);
  EXPECT_EQ(stateOf(source), AL_STOPPED);
  // The source and the cache both hold the clip, so both must let go before its buffer can be
  // freed; the check comes after one more frame.
  s.clip.reset();
  AudioClip::clearCache();
  world.frame(kFrameSeconds);
  EXPECT_FALSE(alIsBuffer(buffer));
}

TEST_F(OpenAlDevice, TheLeastImportantSoundLosesItsVoiceAndWinsItBackWhenOneIsFree) {
  openWith(2);
  World world;
  AudioSource& music = speaker("music", 5.0f, 0);
  AudioSource& click = speaker("click", 5.0f, 200);
  AudioSource& engine = speaker("engine", 5.0f, 64);
  music.Play();
  click.Play();
  world.frame(kFrameSeconds);
  ASSERT_NE(click.voice(), nullptr);
  ALuint clickVoice = click.voice()->source;

  // Both voices are taken, by priorities 0 and 200. The newcomer's 64 beats only the 200, so it
  // inherits the click's OpenAL source.
  engine.Play();
  EXPECT_EQ(click.voice(), nullptr);
  ASSERT_NE(engine.voice(), nullptr);
  EXPECT_EQ(engine.voice()->source, clickVoice);
  EXPECT_NE(music.voice(), nullptr);
  EXPECT_TRUE(click.isPlaying());  // still running, unheard

  // The click has no voice during this half second, but its position moves on. With the frame
  // before and the one after, it stands near 0.53 s when it is heard again, inside the 0.1 s
  // tolerance.
  world.runSeconds(0.5f, kFrameSeconds);
  music.Stop();
  world.frame(kFrameSeconds);
  ASSERT_NE(click.voice(), nullptr);
  ALuint regained = click.voice()->source;
  EXPECT_EQ(stateOf(regained), AL_PLAYING);
  ALfloat offset = 0;
  alGetSourcef(regained, AL_SEC_OFFSET, &offset);
  EXPECT_NEAR(offset, 0.5f, 0.1f);  // where it would have been, not the start
}

TEST_F(OpenAlDevice, VoicesFollowTheSourceAndTheListenerEveryFrame) {
  openWith(AudioDevice::kDefaultVoices);
  World world;
  GameObject& ears = GameObject::Create("camera");
  ears.AddComponent<AudioListener>();
  ears.transform().setPosition({1, 2, 3});
  AudioSource& s = speaker("siren", 2.0f);
  s.spatialBlend = 1.0f;
  s.pitch = 1.5f;
  s.volume = 0.5f;
  s.transform().setPosition({3, 0, -4});
  s.Play();
  world.frame(kFrameSeconds);
  ASSERT_NE(s.voice(), nullptr);
  ALuint source = s.voice()->source;
  ALfloat x, y, z, pitch, gain;
  // Starts at a value that is neither AL_TRUE nor AL_FALSE, so an unanswered query fails the
  // check.
  ALint relative = -1;
  alGetSource3f(source, AL_POSITION, &x, &y, &z);
  alGetSourcei(source, AL_SOURCE_RELATIVE, &relative);
  alGetSourcef(source, AL_PITCH, &pitch);
  alGetSourcef(source, AL_GAIN, &gain);
  EXPECT_EQ(glm::vec3(x, y, z), glm::vec3(3, 0, -4));
  EXPECT_EQ(relative, AL_FALSE);
  EXPECT_FLOAT_EQ(pitch, 1.5f);
  EXPECT_FLOAT_EQ(gain, 0.5f);
  alGetListener3f(AL_POSITION, &x, &y, &z);
  EXPECT_EQ(glm::vec3(x, y, z), glm::vec3(1, 2, 3));

  s.spatialBlend = 0.0f;  // plain stereo: on the listener's head
  s.mute = true;
  // Moved far off so that the zero position read below proves the transform is ignored at blend 0.
  s.transform().setPosition({50, 0, 0});
  world.frame(kFrameSeconds);
  alGetSource3f(source, AL_POSITION, &x, &y, &z);
  alGetSourcei(source, AL_SOURCE_RELATIVE, &relative);
  alGetSourcef(source, AL_GAIN, &gain);
  EXPECT_EQ(glm::vec3(x, y, z), glm::vec3(0));
  EXPECT_EQ(relative, AL_TRUE);
  EXPECT_EQ(gain, 0.0f);
}

// Needs no fixture, since no device is ever opened. Both attempts fail, but only the first may
// log.
TEST(AudioDeviceMissing, WarnsOnceAndStaysClosed) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  LogCapture log;
  EXPECT_FALSE(AudioDevice::open("no such sound card"));
  EXPECT_FALSE(AudioDevice::open("no such sound card"));
  EXPECT_EQ(AudioDevice::get(), nullptr);
  EXPECT_EQ(testing::linesWith(log, "No sound device"), 1);
}

}  // namespace
}  // namespace engine
