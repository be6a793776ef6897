/*
 * Runs the splash scene from the test's own fixture assets and checks what it does to the session,
 * the save record, the sound pause and the active scene. The store is seeded with a record that
 * differs from a fresh one, which lets a test tell which of the two is installed. A test sets the
 * session state first, then loads a scene by name and steps frames, since the splash acts while
 * the world runs. GameManager, SaveData, PlayerPrefs and the listener's pause are shared by the
 * whole program, so they are reset on both sides of a test.
 */
#include <gtest/gtest.h>

#include "frontend/QZ_SplashScreen.h"
#include "gameplay/GameManager.h"
#include "persistence/SaveData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/AssetRoots.h"

using engine::AudioListener;

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene file names its components by string, so the type must be registered before a scene
    // is loaded.
    engine::ComponentRegistry::instance().add<QZ_SplashScreen>("QZ_SplashScreen");
    // 500 coins with the sound off stand against 0 coins and the sound on in a fresh record.
    auto store = std::make_unique<engine::MemoryPrefStore>(
        engine::PrefEntries{{"SaveData", engine::PrefValue(std::string(R"({"Coins":500,"IsSoundOn":false})"))}});
    store_ = store.get();
    engine::PlayerPrefs::open(std::move(store));
    GameManager::resetSession();
    SaveData::clearInstance();
    AudioListener::setPause(false);
    world_.setSceneSource(std::make_unique<engine::JsonSceneSource>());
  }
  void TearDown() override {
    engine::PlayerPrefs::close();
    SaveData::clearInstance();
    GameManager::resetSession();
    AudioListener::setPause(false);
  }
  const std::string& scene() const { return world_.activeScene().name; }

  gametest::ScopedAssetRoots roots_{{CARPARK_FIXTURE_DIR "/splash"}, gametest::ScopedAssetRoots::Only};
  engine::World world_;
  engine::MemoryPrefStore* store_ = nullptr;
};

TEST_F(SplashTest, ColdStartInstallsAFreshRecordAndLeavesTheStoreAlone) {
  // Paused beforehand, so finding it unpaused later shows that the splash applied the fresh
  // record's switch.
  AudioListener::setPause(true);
  ASSERT_TRUE(world_.loadSceneNow("SplashScreen"));
  world_.frame(1.0f / 60);
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_EQ(SaveData::Instance().Coins, 0) << "the stored record comes back only with the menu's facade";
  EXPECT_FALSE(AudioListener::pause()) << "the fresh record's sound switch is on";
  EXPECT_EQ(store_->transactionCount(), 0);
}

TEST_F(SplashTest, LeavesAfterItsWaitEvenWhenTheGameWasStopped) {
  engine::Time::setTimeScale(0.0f);
  ASSERT_TRUE(world_.loadSceneNow("SplashScreen"));
  // With the time scale at 0 the wait must run on unscaled time: the scene still stands after 0.9
  // seconds and has changed by 1.1.
  world_.runSeconds(0.9f, 1.0f / 60);
  EXPECT_EQ(scene(), "SplashScreen");
  world_.runSeconds(0.2f, 1.0f / 60);
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(SplashTest, AgainInTheSameRunKeepsTheRecordAndFollowsItsSoundSwitch) {
  // An initialized session is what marks this as a repeat splash; in the cold start the flag is
  // still false and a fresh record replaces the old one.
  GameManager::Instance().Initialized = true;
  SaveData::Load();  // the stored record, sound off
  ASSERT_TRUE(world_.loadSceneNow("SplashScreen"));
  world_.frame(1.0f / 60);
  EXPECT_EQ(SaveData::Instance().Coins, 500);
  EXPECT_TRUE(AudioListener::pause());
}

TEST_F(SplashTest, ZeroWaitLoadsTheNextSceneAfterTheStartNotWithinIt) {
  ASSERT_TRUE(world_.loadSceneNow("QuickSplash"));
  world_.frame(1.0f / 60);  // start runs here; the routine's first wait lasts a frame
  EXPECT_EQ(scene(), "QuickSplash");
  world_.frame(1.0f / 60);
  EXPECT_EQ(scene(), "MainMenu");
}
