// A player who looks away finds the level where it was: the window losing
// the focus or being minimised opens the pause panel, as the pause button
// does, and the pad's Start and B pause and resume as Esc does.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/WindowAway.h"
#include "platform/ui/Widgets.h"
#include "support/GameWorld.h"

using gametest::GameWorld;
using engine::Key;

namespace {

struct Away : ::testing::Test {
  Away() { engine::Screen::setSize(1280, 720); }
  GameWorld g;
  bool shown(const std::string& path) { return g.object(path).activeInHierarchy(); }
  std::string clock() { return g.object("Canvas/HUD/Timer/Timer_txt").GetComponent<engine::Text>()->text; }
  void press(Key key) {
    engine::Input::press(key);
    g.world.frame(GameWorld::kFrame);
    engine::Input::release(key);
    g.world.frame(GameWorld::kFrame);
  }
};

TEST_F(Away, LookingAwayDuringALevelPausesItUntilThePlayerResumes) {
  g.startLevel(1);
  g.step(1.5f);
  const std::string before = clock();
  engine::WindowAway::report();
  g.step(10.0f);
  EXPECT_TRUE(shown("Canvas/PauseMenu"));
  EXPECT_EQ(clock(), before) << "the clock ran while the player was away";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  // Away again with the panel up: it stays, and nothing else is pressed.
  engine::WindowAway::report();
  g.step(0.5f);
  EXPECT_TRUE(shown("Canvas/PauseMenu"));
  press(Key::GamepadB);
  EXPECT_FALSE(shown("Canvas/PauseMenu")) << "B goes back out of the pause panel";
  g.step(2.0f);
  EXPECT_NE(clock(), before) << "resumed, the clock runs again";
}

TEST_F(Away, PadStartTogglesThePauseAndBDoesNotPauseWhileDriving) {
  g.startLevel(1);
  g.step(0.6f);
  press(Key::GamepadB);
  EXPECT_FALSE(shown("Canvas/PauseMenu")) << "B is the handbrake in play";
  press(Key::GamepadStart);
  EXPECT_TRUE(shown("Canvas/PauseMenu"));
  press(Key::GamepadStart);
  EXPECT_FALSE(shown("Canvas/PauseMenu"));
}

TEST_F(Away, LookingAwayInAMenuPressesNothing) {
  ASSERT_TRUE(g.world.loadSceneNow("MainMenu"));
  g.step(0.2f);
  engine::WindowAway::report();
  g.step(0.5f);
  EXPECT_FALSE(shown("Canvas/ExitDialogue"));
  EXPECT_EQ(g.sceneName(), "MainMenu");
}

}  // namespace
