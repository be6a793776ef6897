/*
 * Steps a MusicManager by hand over an in-memory preference store and checks the listener's volume
 * together with the two marker objects. A test builds the component with manager(), changes the
 * "music" preference through setMusic or PlayerPrefs, and runs frame() before expectState, because
 * the change is looked for only after a frame. The preference store and the listener's volume are
 * reached through static calls, so the fixture sets both before a test and puts them back after
 * it.
 */
#include <gtest/gtest.h>

#include "frontend/MusicManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"

using engine::AudioListener;
using engine::GameObject;
using engine::PlayerPrefs;

class MusicManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = std::make_unique<engine::MemoryPrefStore>();
    // The raw pointer is taken before ownership moves into PlayerPrefs, so a test can still read
    // the transaction count.
    store_ = store.get();
    PlayerPrefs::open(std::move(store));
    // Half volume is neither of the levels the tests expect (0 and 1), so a match proves that the
    // manager wrote it.
    AudioListener::setVolume(0.5f);
    world_ = std::make_unique<engine::World>();
  }
  void TearDown() override {
    world_.reset();
    PlayerPrefs::close();
    AudioListener::setVolume(1.0f);
  }
  MusicManager& manager() {
    on_ = &GameObject::Create("MusicOn");
    off_ = &GameObject::Create("MusicOff");
    MusicManager& m = GameObject::Create("Music").AddComponent<MusicManager>();
    m.music_on = on_->handle();
    m.music_off = off_->handle();
    return m;
  }
  void frame() { world_->frame(1.0f / 60); }
  // Volume and which marker shows.
  void expectState(float volume, bool on) {
    EXPECT_FLOAT_EQ(AudioListener::volume(), volume);
    EXPECT_EQ(on_->activeSelf(), on);
    EXPECT_EQ(off_->activeSelf(), !on);
  }

  std::unique_ptr<engine::World> world_;
  engine::MemoryPrefStore* store_ = nullptr;
  GameObject *on_ = nullptr, *off_ = nullptr;
};

TEST_F(MusicManagerTest, FirstLaunchStoresOnAtWake) {
  manager();
  EXPECT_EQ(PlayerPrefs::GetInt("music", -1), 1) << "written when it wakes, before any frame";
  frame();
  expectState(1.0f, true);
}

TEST_F(MusicManagerTest, SetMusicAppliesFromTheNextFrameAndMeaninglessValuesChangeNothing) {
  MusicManager& m = manager();
  frame();
  m.setMusic(0);
  EXPECT_EQ(store_->transactionCount(), 0) << "not flushed by the switch itself";
  frame();
  expectState(0.0f, false);
  m.setMusic(2);
  // A 2 arrives while the music is off, and the state stays at volume 0 with the off marker
  // showing.
  frame();
  expectState(0.0f, false);
  m.setMusic(1);
  frame();
  expectState(1.0f, true);
}

TEST_F(MusicManagerTest, AStoredOffSurvivesAndAWipedStoreReadsAsOff) {
  PlayerPrefs::SetInt("music", 0);
  manager();
  frame();
  expectState(0.0f, false);
  PlayerPrefs::SetInt("music", 1);
  frame();
  PlayerPrefs::DeleteAll();  // the Delete key, while the menu runs
  frame();
  expectState(0.0f, false);
  EXPECT_FALSE(PlayerPrefs::HasKey("music")) << "only a wake stores 1 again";
}
