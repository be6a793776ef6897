// A player who chose English sees no Chinese: every frame from the launch
// (health advisory, splash) to the main menu, and a level with each of its
// panels, the win panel's sum among them. The menus and their panels are
// walked in MenuFitTest.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/QZ_GameController.h"
#include "localization/LaunchLanguage.h"
#include "support/GameWorld.h"
#include "support/ScreenFit.h"

using gametest::GameWorld;

namespace {

void expectEnglish(GameWorld& g, const std::string& where) {
  for (const std::string& t : gametest::chineseTextsOnScreen(g.world)) ADD_FAILURE() << where << ": Chinese on screen: " << t;
}

TEST(EnglishWalk, NoChineseFromTheLaunchToTheMenuNorInALevelAndItsPanels) {
  // English picked with the language button at an earlier launch.
  GameWorld g({{"lang", engine::PrefValue(std::string("en"))},
               {LaunchLanguage::kChoiceKey, engine::PrefValue(std::string("en"))}});
  g.launch();
  std::string last = g.sceneName(), seen = last;
  ASSERT_TRUE(g.runUntil(
      [&] {
        // A scene switched in at the end of this frame starts and draws in the next one.
        if (g.sceneName() != last) {
          last = g.sceneName();
          seen += " " + last;
          return false;
        }
        expectEnglish(g, last);
        return last == "MainMenu";
      },
      12.0f));
  EXPECT_EQ(seen, "health SplashScreen MainMenu");

  g.startLevel(1, 0);
  g.world.frame(GameWorld::kFrame);
  expectEnglish(g, "level 1");
  for (const char* panel : {"LevelComplete", "LevelFailed", "continueScreen", "PauseMenu", "GameExit", "LoadingScreen"}) {
    engine::GameObject& p = g.object(std::string("Canvas/") + panel);
    p.SetActive(true);
    if (std::string(panel) == "LevelComplete") g.controller().showCoinSum(30, 100, 780);
    g.world.frame(GameWorld::kFrame);
    expectEnglish(g, panel);
    p.SetActive(false);
  }
}

}  // namespace
