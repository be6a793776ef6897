// The menus and panels without a mouse: the focus ring moves over the buttons
// a click could reach, in screen order, and Return presses; a whole session
// from launch to a won level and back to the main menu goes by keys.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/GameManager.h"
#include "gameplay/autopilot/Autopilot.h"
#include "persistence/SaveData.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/GameWorld.h"
#include "support/MenuPath.h"

using gametest::GameWorld;
using engine::Key;

namespace {

struct Keys : ::testing::Test {
  Keys() { engine::Screen::setSize(1280, 720); }
  GameWorld g;

  engine::FocusNavigation& focus() { return g.world.system<engine::UiSystem>().focus(); }
  std::string focusedPath() {
    engine::Button* b = focus().focused();
    if (!b) return "";
    std::string path;
    for (engine::Transform* t = &b->transform(); t; t = t->parent())
      path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
    return path;
  }
  bool shown(const std::string& path) { return g.object(path).activeInHierarchy(); }
  void press(Key key) {
    engine::Input::press(key);
    g.world.frame(GameWorld::kFrame);
    engine::Input::release(key);
    g.world.frame(GameWorld::kFrame);
  }
  // Tab until the ring is on the button at `path` (a full round at most), then Return.
  void pressByKeys(const std::string& path) {
    for (int i = 0; i < 40 && focusedPath() != path; ++i) press(Key::Tab);
    ASSERT_EQ(focusedPath(), path) << "Tab never reached it";
    press(Key::Return);
  }
  bool reach(const std::string& scene, float seconds) {
    bool ok = g.runUntil([&] { return g.sceneName() == scene; }, seconds);
    g.step(0.1f);
    return ok;
  }
  glm::vec2 centreOfFocus() {
    auto r = g.world.system<engine::UiSystem>().screenRect(focus().focused()->gameObject());
    return {r->x + r->width / 2, r->y + r->height / 2};
  }
};

TEST_F(Keys, TheArrowsMoveTheRingThatWayAndTheFirstKeyOnlyShowsIt) {
  GameManager::Instance().Initialized = true;
  ASSERT_TRUE(g.world.loadSceneNow("MainMenu"));
  g.step(0.2f);
  EXPECT_FALSE(focus().ring()) << "no ring before a key is used";
  press(Key::Return);
  ASSERT_TRUE(focus().ring());
  EXPECT_EQ(focusedPath(), "Canvas/PlayButton") << "the ring starts on the screen's main button";
  EXPECT_TRUE(shown("Canvas")) << "the first Return pressed nothing";
  EXPECT_EQ(g.sceneName(), "MainMenu");

  struct Way {
    Key key;
    glm::vec2 direction;
  };
  const Way ways[] = {{Key::DownArrow, {0, -1}}, {Key::RightArrow, {1, 0}}, {Key::UpArrow, {0, 1}}, {Key::LeftArrow, {-1, 0}}};
  int moves = 0;
  for (const Way& w : ways) {
    for (int i = 0; i < 3; ++i) {
      glm::vec2 before = centreOfFocus();
      press(w.key);
      glm::vec2 d = centreOfFocus() - before;
      if (d == glm::vec2(0)) break;  // nothing further that way
      EXPECT_GT(d.x * w.direction.x + d.y * w.direction.y, 0.0f) << focusedPath();
      ++moves;
    }
  }
  EXPECT_GE(moves, 4) << "the main menu has buttons on every side of another";
}

TEST_F(Keys, TheRingStartsOnTheNewestOpenLevel) {
  GameManager::Instance().Initialized = true;
  SaveData::Instance().Level = 3;
  ASSERT_TRUE(g.world.loadSceneNow("LevelSelection"));
  g.step(0.2f);
  press(Key::Return);
  const std::string at = focusedPath();
  EXPECT_EQ(at.substr(at.rfind('/') + 1), "3") << at;
  EXPECT_EQ(g.sceneName(), "LevelSelection") << "the first Return only showed the ring";
}

TEST_F(Keys, AnOpenPanelHoldsTheRingAndEscClosesIt) {
  GameManager::Instance().Initialized = true;
  ASSERT_TRUE(g.world.loadSceneNow("MainMenu"));
  g.step(0.2f);
  pressByKeys("Canvas/StoreButton");
  ASSERT_TRUE(shown("Canvas/StorePanel"));
  for (int i = 0; i < 12; ++i) {
    press(Key::Tab);
    EXPECT_EQ(focusedPath().rfind("Canvas/StorePanel/", 0), 0u) << focusedPath() << " is outside the open panel";
  }
  press(Key::Escape);
  EXPECT_FALSE(shown("Canvas/StorePanel"));
  press(Key::Tab);
  EXPECT_NE(focusedPath().rfind("Canvas/StorePanel/", 0), 0u) << "the ring came back to the menu";
}

TEST_F(Keys, ALaunchReachesAWonLevelAndTheMenuAgainWithoutTheMouse) {
  g.launch();
  ASSERT_TRUE(reach("MainMenu", 12.0f));
  for (const gametest::MenuStep& step : gametest::kMenuToLevelOne) {
    pressByKeys(step.button);
    ASSERT_TRUE(reach(step.next, step.seconds)) << step.button;
  }

  // Driving keys drive, they do not move a ring over the HUD.
  press(Key::Tab);
  EXPECT_EQ(focusedPath(), "") << "in play the HUD's buttons take no focus";
  press(Key::Escape);
  ASSERT_TRUE(shown("Canvas/PauseMenu"));
  pressByKeys("Canvas/PauseMenu/Box/ResumeButton");
  ASSERT_FALSE(shown("Canvas/PauseMenu"));

  // The autopilot drives through the same controls the keys do.
  ASSERT_NE(Autopilot::engage(g.world), nullptr);
  ASSERT_TRUE(g.runUntil([&] { return shown("Canvas/LevelComplete"); }, 90.0f)) << "level 1 was not won";
  g.step(3.0f);  // the end panel's coins have counted up
  pressByKeys("Canvas/LevelComplete/Box/MenuButton");
  EXPECT_TRUE(reach("MainMenu", 6.0f));
}

}  // namespace
