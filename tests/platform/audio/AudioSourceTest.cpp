/*
 * Checks when a source counts as playing, using short silent clips and a World stepped at 60
 * frames a second. Each test starts a source, runs the world to just before and just after the
 * moment the sound should end, and reads isPlaying() on both sides. The margins are about 0.05 s,
 * a few frames, so frame rounding does not decide the result. The last test covers the listener's
 * global volume alone.
 */
#include <gtest/gtest.h>

#include "audio/AudioTestSupport.h"
#include "platform/Registration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// Headless: no device, so these check the state and timing the game logic sees.
class AudioSourceTiming : public testing::AudioAssetsTest {
 protected:
  AudioSource& sourceWith(float clipSeconds) {
    auto& s = GameObject::Create("speaker").AddComponent<AudioSource>();
    // The clip is named by its length in milliseconds, 0.5 s giving "clip500", so sources of equal
    // length share one cached clip.
    s.clip = silentClip("clip" + std::to_string(int(clipSeconds * 1000)), clipSeconds);
    return s;
  }
  // As a fixture member it is built before SetUp and destroyed after TearDown, so its sources
  // outlive the clearing of the clip cache.
  World world;
};

TEST_F(AudioSourceTiming, ANonLoopingClipPlaysForItsLengthOverPitch) {
  struct Case {
    float seconds, pitch;
    float stillPlayingAt, stoppedAt;
  };
  // The end lies at seconds / pitch: 0.5 / 2.0 = 0.25 s falls between 0.2 and 0.3, and 0.5 / 0.5 =
  // 1.0 s between 0.95 and 1.05.
  const Case cases[] = {{0.5f, 1.0f, 0.45f, 0.55f}, {0.5f, 2.0f, 0.2f, 0.3f}, {0.5f, 0.5f, 0.95f, 1.05f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch));
    AudioSource& s = sourceWith(c.seconds);
    s.pitch = c.pitch;
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    world.runSeconds(c.stillPlayingAt, kFrame);
    EXPECT_TRUE(s.isPlaying());
    world.runSeconds(c.stoppedAt - c.stillPlayingAt, kFrame);
    EXPECT_FALSE(s.isPlaying());
  }
}

TEST_F(AudioSourceTiming, LoopsKeepPlayingUntilStoppedOrLoopIsTurnedOff) {
  AudioSource& s = sourceWith(0.5f);
  s.loop = true;
  s.Play();
  world.runSeconds(2.1f, kFrame);
  EXPECT_TRUE(s.isPlaying());
  s.loop = false;  // 0.1 s into the fifth round: it ends with this round
  // The fifth round ends at 2.5 s. This run reaches 2.4 s, still playing; the next reaches 2.6 s,
  // stopped.
  world.runSeconds(0.3f, kFrame);
  EXPECT_TRUE(s.isPlaying());
  world.runSeconds(0.2f, kFrame);
  EXPECT_FALSE(s.isPlaying());

  s.loop = true;
  s.Play();
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTiming, SoundsRunOnRealTimeSoAZeroTimeScaleDoesNotHoldThem) {
  AudioSource& s = sourceWith(0.5f);
  s.Play();
  Time::setTimeScale(0.0f);
  world.runSeconds(0.6f, kFrame);
  EXPECT_FALSE(s.isPlaying());
}

// A source's own pause makes isPlaying() false, unlike the listener's pause. The paused second
// does not count: 0.2 + 0.25 = 0.45 s is still inside the clip, another 0.1 s is past its end.
TEST_F(AudioSourceTiming, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
  AudioSource& s = sourceWith(0.5f);
  s.Play();
  world.runSeconds(0.2f, kFrame);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  world.runSeconds(1.0f, kFrame);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  world.runSeconds(0.25f, kFrame);
  EXPECT_TRUE(s.isPlaying());
  world.runSeconds(0.1f, kFrame);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTiming, ListenerPauseFreezesEverySourceWhichStillCountsAsPlaying) {
  AudioSource& a = sourceWith(0.5f);
  AudioSource& b = sourceWith(0.5f);
  a.Play();
  world.runSeconds(0.2f, kFrame);
  AudioListener::setPause(true);
  b.Play();  // started during the pause: waits for it to end
  world.runSeconds(1.0f, kFrame);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  AudioListener::setPause(false);
  // Adds to the 0.2 s that a had already played, giving 0.55 s and its end, while b has only now
  // run its first 0.35 s.
  world.runSeconds(0.35f, kFrame);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  world.runSeconds(0.2f, kFrame);
  EXPECT_FALSE(b.isPlaying());
}

TEST_F(AudioSourceTiming, OneShotsCountAsPlayingAndLeaveTheClipAlone) {
  AudioSource& s = sourceWith(2.0f);
  AudioClipPtr own = s.clip;
  AudioClipPtr ping = silentClip("ping", 0.3f);
  s.PlayOneShot(ping, 0.5f);
  EXPECT_EQ(s.clip, own);
  EXPECT_TRUE(s.isPlaying());
  world.runSeconds(0.25f, kFrame);
  EXPECT_TRUE(s.isPlaying());
  // At 0.35 s the 0.3 s one-shot is over. The source's own 2 s clip would still be running, so
  // this also shows it was never started.
  world.runSeconds(0.1f, kFrame);
  EXPECT_FALSE(s.isPlaying());

  s.PlayOneShot(ping);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTiming, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
  // The returned clip is not needed: the call puts the file and the cache entry in place for the
  // JSON below to find by name.
  silentClip("music_loop", 3.0f);
  // Has to come before the object is built, since the JSON names its component type as text.
  registerPlatformComponents();
  GameObject* g = instantiateObjectJson(
      {{"name", "Music"},
       {"components", {{{"type", "AudioSource"}, {"clip", "music_loop"}, {"loop", true}, {"playOnAwake", true}}}}},
      "test");
  ASSERT_NE(g, nullptr);
  auto* s = g->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip, AudioClip::load("music_loop"));
  EXPECT_TRUE(s->isPlaying());

  g->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  LogCapture log;
  s->Play();  // refused while inactive
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(testing::linesWith(log, "disabled audio source"), 1);

  g->SetActive(true);  // enabled again: plays on its own
  EXPECT_TRUE(s->isPlaying());
  s->setEnabled(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioListenerVolume, IsClampedAndRefusesNaN) {
  struct Case {
    float set, expected;
  };
  const Case cases[] = {{0.4f, 0.4f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    AudioListener::setVolume(c.set);
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.expected) << c.set;
  }
  // 0.7 differs from both ends of the range, so a NaN that was clamped instead of refused would
  // show.
  AudioListener::setVolume(0.7f);
  LogCapture log;
  AudioListener::setVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.7f);
  EXPECT_EQ(testing::linesWith(log, "must be a number"), 1);
  // The volume is global and this test has no fixture to restore it.
  AudioListener::setVolume(1.0f);
}

}  // namespace
}  // namespace engine
