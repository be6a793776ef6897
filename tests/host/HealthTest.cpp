/*
 * Runs the health scene in a headless game and checks how long it stays, which scene follows and
 * which language ends up stored. launch() prepares preferences and host overrides, and the test
 * then loads a scene and steps time. That order matters, because the bridge reads the overrides as
 * it wakes.
 */
#include <gtest/gtest.h>

#include "host/Health.h"
#include "host/HostSettings.h"
#include "localization/LaunchLanguage.h"
#include "localization/LocalizationManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/GameWorld.h"

using gametest::GameWorld;

namespace {

struct Launch {
  const char* channel;  // nullptr: the bridge's test mode
  const char* stored;   // "lang" before the launch; nullptr: nothing
};

// The stored language goes in with the GameWorld's preferences. Without a channel no override is
// set, so the bridge stays in test mode.
std::unique_ptr<GameWorld> launch(const Launch& l) {
  engine::PrefEntries entries;
  if (l.stored) entries.emplace_back("lang", engine::PrefValue(std::string(l.stored)));
  auto g = std::make_unique<GameWorld>(std::move(entries));
  if (l.channel) {
    HostSettings::overrides().testMode = false;
    HostSettings::overrides().channel = l.channel;
  }
  return g;
}

const std::string& scene(GameWorld& g) { return g.world.activeScene().name; }

}  // namespace

TEST(Health, PerChannelTheAdvisoryShowsOrIsSkippedAndTheChannelsLanguageIsStored) {
  // Where a language is stored beforehand it is the opposite of the expected one, so those rows
  // pass only if the channel's language overwrites it.
  struct Case {
    Launch launch;
    bool advisory;
    const char* language;
  } cases[] = {
      {{nullptr, nullptr}, false, "zh"},   {{"overseas", "zh"}, false, "en"}, {{"hwedu", nullptr}, false, "zh"},
      {{"oppo", "en"}, true, "zh"},        {{"xiaomi", "en"}, true, "zh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.launch.channel ? c.launch.channel : "test mode");
    auto g = launch(c.launch);
    ASSERT_TRUE(g->world.loadSceneNow("health"));
    engine::GameObject& advisory = g->object("Canvas/Advisory");
    g->world.frame(GameWorld::kFrame);
    EXPECT_EQ(engine::PlayerPrefs::GetString("lang"), c.language);
    // These rows have already changed scene, so the advisory reference must not be used past this
    // point.
    if (!c.advisory) {
      EXPECT_EQ(scene(*g), "SplashScreen") << "no advisory: the splash loads at once";
      continue;
    }
    EXPECT_TRUE(advisory.activeSelf());
    // The wait is bracketed: after 2.9 seconds the advisory still stands, and at 3.1 it is over.
    g->step(2.9f);
    EXPECT_EQ(scene(*g), "health");
    g->step(0.2f);
    EXPECT_EQ(scene(*g), "SplashScreen");
  }
}

TEST(Health, TheAdvisoryWaitsInGameTime) {
  auto g = launch({"oppo", nullptr});
  ASSERT_TRUE(g->world.loadSceneNow("health"));
  g->world.frame(GameWorld::kFrame);
  // At scale zero, five seconds of steps add nothing to the wait, so it still takes the full 3.1
  // afterwards.
  engine::Time::setTimeScale(0.0f);
  g->step(5.0f);
  EXPECT_EQ(scene(*g), "health");
  engine::Time::setTimeScale(1.0f);
  g->step(3.1f);
  EXPECT_EQ(scene(*g), "SplashScreen");
}

TEST(Health, ADesktopLanguageIsAppliedAfterTheChannelsWrite) {
  struct Case {
    Launch launch;
    // Each row asks for the language its channel would not store, so the test passes only if the
    // desktop choice is written last.
    const char* asked;
  } cases[] = {{{nullptr, nullptr}, "en"}, {{"overseas", nullptr}, "zh"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    auto g = launch(c.launch);
    LaunchLanguage::chosen() = c.asked;
    ASSERT_TRUE(g->world.loadSceneNow("health"));
    g->world.frame(GameWorld::kFrame);
    EXPECT_EQ(engine::PlayerPrefs::GetString("lang"), c.asked);
    EXPECT_EQ(LocalizationManager::GetInstance().language, c.asked);
  }
}

TEST(Health, TheLoadTimeInitializerSendsAnyOtherFirstSceneToHealth) {
  {
    auto g = launch({"oppo", nullptr});
    g->world.setLoadTimeInitializer(&Health::Initialize);
    ASSERT_TRUE(g->world.loadSceneNow("SplashScreen"));
    g->world.frame(GameWorld::kFrame);
    EXPECT_EQ(scene(*g), "health");
  }
  {
    auto g = launch({"oppo", nullptr});
    g->world.setLoadTimeInitializer(&Health::Initialize);
    ASSERT_TRUE(g->world.loadSceneNow("health"));
    // A reload would build a new object, so an unchanged address proves the scene stayed. One
    // second is well within the advisory's wait, so the scene has no other reason to change.
    engine::GameObject* advisory = &g->object("Canvas/Advisory");
    g->world.frame(GameWorld::kFrame);
    g->step(1.0f);
    EXPECT_EQ(scene(*g), "health");
    EXPECT_EQ(&g->object("Canvas/Advisory"), advisory) << "the scene was not loaded a second time";
  }
}
