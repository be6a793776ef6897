// The main menu's channel buttons on each store channel: the ones a channel
// shows stand in one column under the coins, evenly spaced, with no hole
// where a button the channel hides would be.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/GameManager.h"
#include "host/HostSettings.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiSystem.h"
#include "support/GameWorld.h"

namespace {

using gametest::GameWorld;

struct ChannelCase {
  const char* channel;
  int age;
  size_t shown;  // entries of the column the channel shows
};

TEST(ChannelColumn, TheShownButtonsStackEvenlyUnderTheCoinsOnEveryChannel) {
  const ChannelCase cases[] = {
      {"oppo", 12, 5},      // badge, reward, more games, privacy, support
      {"vivo", 12, 4},      // the more-games hole between reward and privacy closes
      {"hw", 16, 4},        // badge, reward, privacy, language
      {"overseas", 12, 1},  // the reward button alone, at the top where the badge would be
  };
  for (const ChannelCase& c : cases) {
    SCOPED_TRACE(c.channel);
    engine::Screen::setSize(1280, 720);
    GameWorld g;
    HostSettings::overrides().testMode = false;
    HostSettings::overrides().channel = c.channel;
    HostSettings::overrides().age = c.age;
    HostSettings::overrides().rewards = true;
    GameManager::Instance().Initialized = true;
    ASSERT_TRUE(g.world.loadSceneNow("MainMenu"));
    g.world.frame(GameWorld::kFrame);
    g.world.frame(GameWorld::kFrame);
    auto& ui = g.world.system<engine::UiSystem>();
    std::vector<engine::Rect> shown;
    for (engine::Transform* child : g.object("Canvas/ChannelButtons").transform().children())
      if (child->gameObject().activeSelf()) {
        auto r = ui.screenRect(child->gameObject());
        ASSERT_TRUE(r) << child->gameObject().name();
        shown.push_back(*r);
      }
    ASSERT_EQ(shown.size(), c.shown);
    // Pixels from the bottom: each entry's top lies one even gap under the one above.
    auto coins = ui.screenRect(g.object("Canvas/Coins"));
    ASSERT_TRUE(coins);
    float above = coins->y;
    float gap = -1;
    for (const engine::Rect& r : shown) {
      float thisGap = above - (r.y + r.height);
      EXPECT_GT(thisGap, 4);
      if (gap >= 0) {
        EXPECT_NEAR(thisGap, gap, 1.0f);
      }
      gap = thisGap;
      above = r.y;
    }
  }
  HostSettings::overrides() = {};
}

}  // namespace
