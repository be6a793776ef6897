#include <gtest/gtest.h>

#include "platform/audio/VoicePool.h"

namespace engine {
namespace {

TEST(VoicePool, RunningOutTakesTheVoiceOfTheLeastImportantSound) {
  VoicePool pool(3);
  int music = pool.acquire(1, 0).voice;
  int engine = pool.acquire(2, 64).voice;
  int click = pool.acquire(3, 200).voice;
  EXPECT_EQ(pool.freeCount(), 0);

  // A coin (128) takes the click's voice (200), not the engine's or the music's.
  VoicePool::Grant coin = pool.acquire(4, 128);
  EXPECT_EQ(coin.voice, click);
  EXPECT_EQ(coin.evicted, 3u);
  EXPECT_FALSE(pool.holds(click, 3));
  EXPECT_TRUE(pool.holds(music, 1));
  EXPECT_TRUE(pool.holds(engine, 2));

  // Nothing less important than a 250 holds a voice: it goes without.
  EXPECT_EQ(pool.acquire(5, 250).voice, -1);
  EXPECT_EQ(pool.holder(coin.voice), 4u);

  // Among equals the oldest gives way.
  VoicePool::Grant secondCoin = pool.acquire(6, 128);
  EXPECT_EQ(secondCoin.voice, coin.voice);
  EXPECT_EQ(secondCoin.evicted, 4u);
}

TEST(VoicePool, ReleaseFreesOnlyForTheHolderAndFreeClaimsNeverEvict) {
  VoicePool pool(1);
  int v = pool.acquire(1, 128).voice;
  EXPECT_EQ(pool.acquireFree(2, 0), -1);  // even a more important sound waits for a free one
  pool.release(v, 99);                    // stale ticket: no effect
  EXPECT_TRUE(pool.holds(v, 1));
  pool.release(v, 1);
  EXPECT_EQ(pool.freeCount(), 1);
  EXPECT_EQ(pool.acquireFree(2, 0), v);
  EXPECT_FALSE(pool.holds(v, 1));
}

TEST(VoicePool, PrioritiesOutsideTheRangeAreClamped) {
  VoicePool pool(1);
  pool.acquire(1, 1000);                       // as 256
  EXPECT_EQ(pool.acquire(2, 256).evicted, 1u);  // an equal: takes it
  pool.acquire(3, -5);                          // as 0, evicts 2
  EXPECT_EQ(pool.acquire(4, 0).evicted, 3u);
}

}  // namespace
}  // namespace engine
