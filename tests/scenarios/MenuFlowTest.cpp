// The game played the way a newcomer does: from the first scene through the
// menus to a level, every step a click at a button's place on the screen,
// so the scenes' bindings are what is tested.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/QZ_LevelSelection.h"
#include "frontend/QZ_PlayerSelection.h"
#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "host/WipeQuestion.h"
#include "persistence/SaveData.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/ui/Widgets.h"
#include "support/GameWorld.h"

using gametest::GameWorld;

namespace {

// Each TEST_F gets its own fixture, so no test inherits another's world. The member g is built
// before the constructor body runs, so the screen size is set after the world exists but before
// any scene is loaded into it.
struct Menus : ::testing::Test {
  Menus() { engine::Screen::setSize(1280, 720); }
  GameWorld g;

  // Asks for the whole parent chain, so a child that is itself active still counts as hidden while
  // its panel is closed.
  bool shown(const std::string& path) { return g.object(path).activeInHierarchy(); }
  // The object at the path must carry a Text; the component is dereferenced without a check. The
  // same goes for button() and its Button.
  std::string text(const std::string& path) { return g.object(path).GetComponent<engine::Text>()->text; }
  engine::Button& button(const std::string& path) { return *g.object(path).GetComponent<engine::Button>(); }
  // The answer is taken before the extra 0.1 s, so it tells whether the scene came up within the
  // limit. The extra time runs even after a timeout.
  bool reach(const std::string& scene, float seconds) {
    bool ok = g.runUntil([&] { return g.sceneName() == scene; }, seconds);
    g.step(0.1f);  // its first frames have run
    return ok;
  }
  // One frame runs with the key down and one after its release. Without the second, two presses of
  // Escape in a row would have no frame between them in which the key is up.
  void pressKey(engine::Key key) {
    engine::Input::press(key);
    g.world.frame(GameWorld::kFrame);
    engine::Input::release(key);
    g.world.frame(GameWorld::kFrame);
  }
};

TEST_F(Menus, ColdStartReachesALevelWithTheChosenCarByClicks) {
  g.launch();
  // Starts with the launch scene because the condition below only appends changes and reads
  // back(), which needs a non-empty list. It appends before it compares, so MainMenu is recorded
  // too.
  std::vector<std::string> visited{g.sceneName()};
  ASSERT_TRUE(g.runUntil(
      [&] {
        if (visited.back() != g.sceneName()) visited.push_back(g.sceneName());
        return g.sceneName() == "MainMenu";
      },
      12.0f));
  g.step(0.1f);
  EXPECT_EQ(visited, (std::vector<std::string>{"health", "SplashScreen", "MainMenu"}));
  EXPECT_EQ(text("Canvas/Coins/CoinsText"), "0");

  g.clickOnScreen("Canvas/PlayButton");
  ASSERT_TRUE(reach("LevelSelection", 1.0f));
  // The list counts from 0 while the objects are named from 1: buttons[1] is the button at
  // LevelsPanel/2.
  auto& buttons = QZ_LevelSelection::instance->levelButtons();
  ASSERT_EQ(buttons.size(), 12u) << "a button for each playable level";
  EXPECT_TRUE(buttons[0]->interactable);
  EXPECT_FALSE(buttons[1]->interactable);
  EXPECT_FALSE(shown("Canvas/LevelsPanel/1/Lock"));
  EXPECT_TRUE(shown("Canvas/LevelsPanel/2/Lock"));

  // The locked level is tried first, since the click on level 1 brings up the very loading screen
  // whose absence is checked here.
  g.clickOnScreen("Canvas/LevelsPanel/2");
  EXPECT_FALSE(shown("Canvas/LoadingScreen")) << "a locked level cannot be chosen";
  g.clickOnScreen("Canvas/LevelsPanel/1");
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
  EXPECT_TRUE(shown("Canvas/LoadingScreen"));
  ASSERT_TRUE(reach("PlayerSelection", 5.0f));

  EXPECT_TRUE(shown("Canvas/PlayButton")) << "the free first car is open";
  EXPECT_FALSE(shown("Canvas/BuyButton"));
  EXPECT_FALSE(shown("Canvas/PrevBtn"));
  g.clickOnScreen("Canvas/NextBtn");
  EXPECT_EQ(QZ_PlayerSelection::instance->currentCar(), 1);
  EXPECT_FALSE(shown("Canvas/PlayButton"));
  EXPECT_TRUE(shown("Canvas/BuyButton"));
  g.clickOnScreen("Canvas/BuyButton");
  ASSERT_TRUE(shown("Canvas/NotEnoughPanel")) << "no coins for the second car: the press says so";
  // The balance was 0 at the main menu and nothing has been earned since, so the coins missing
  // equal the full price. With coins in hand the two numbers would differ.
  const int price = QZ_PlayerSelection::instance->Players[1].CoinsRequired;
  EXPECT_NE(text("Canvas/NotEnoughPanel/Box/Message").find(std::to_string(price)), std::string::npos)
      << "names the coins missing: " << text("Canvas/NotEnoughPanel/Box/Message");
  g.clickOnScreen("Canvas/NotEnoughPanel/Box/CloseButton");
  EXPECT_FALSE(shown("Canvas/NotEnoughPanel"));
  EXPECT_TRUE(shown("Car_Sports") && !shown("Car_Sedan")) << "only the car on show is there";
  // Goes back from car 1 to car 0, because the play button is hidden while the unbought car is on
  // show.
  g.clickOnScreen("Canvas/PrevBtn");
  g.clickOnScreen("Canvas/PlayButton");
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 0);
  ASSERT_TRUE(reach("Gameplay", 6.0f));

  ASSERT_NE(g.controller().chosenCar(), nullptr);
  EXPECT_EQ(g.controller().chosenCar()->name(), "Car_Sedan");
  EXPECT_TRUE(shown("Level_1"));
}

// A session that begins in a menu (a launch with --scene) keeps the stored
// progress: these scenes save at once, and a fresh record would overwrite it.
TEST(MenusFirstInASession, KeepTheStoredProgress) {
  for (const char* scene : {"MainMenu", "LevelSelection", "PlayerSelection"}) {
    // The store has to be filled when the world is built, so this test makes its own instead of
    // using the fixture. A new one per scene keeps what one scene saves from reaching the next.
    GameWorld g({{"SaveData", engine::PrefValue(std::string(R"({"FirstTime":false,"Level":2,"Coins":700})"))}});
    ASSERT_TRUE(g.world.loadSceneNow(scene));
    g.step(0.1f);
    // The test never sets this flag itself, so it shows that loading the scene alone was enough to
    // set it.
    EXPECT_TRUE(GameManager::Instance().Initialized) << scene;
    EXPECT_EQ(SaveData::Instance().Coins, 700) << scene;
    ASSERT_TRUE(g.stored("SaveData")) << scene;
    const std::string stored = *g.stored("SaveData");  // a copy: stored() answers by value
    // The comma after the 2 ends the number, so a stored level of 20 would not match.
    EXPECT_TRUE(stored.find("\"Level\":2,") != std::string::npos && stored.find("\"Coins\":700") != std::string::npos)
        << scene << ": " << stored;
  }
}

TEST_F(Menus, EscGoesBackOneScreenAndClosesTheTopPanelFirst) {
  GameManager::Instance().Initialized = true;
  ASSERT_TRUE(g.world.loadSceneNow("MainMenu"));
  g.step(0.1f);
  g.clickOnScreen("Canvas/StoreButton");
  ASSERT_TRUE(shown("Canvas/StorePanel"));
  pressKey(engine::Key::Escape);
  EXPECT_FALSE(shown("Canvas/StorePanel"));
  pressKey(engine::Key::Escape);
  EXPECT_TRUE(shown("Canvas/ExitDialogue")) << "with nothing open, Esc asks whether to quit";
  // The same key closes the dialogue that the previous press opened.
  pressKey(engine::Key::Escape);
  EXPECT_FALSE(shown("Canvas/ExitDialogue"));

  g.clickOnScreen("Canvas/PlayButton");
  ASSERT_TRUE(reach("LevelSelection", 1.0f));
  g.clickOnScreen("Canvas/LevelsPanel/1");
  // The loading screen is up from the click just before. The scene must stay during these two
  // frames and still move on to PlayerSelection afterwards, so the key neither goes back nor
  // cancels the load.
  pressKey(engine::Key::Escape);
  EXPECT_EQ(g.sceneName(), "LevelSelection") << "the loading screen holds the key";
  ASSERT_TRUE(reach("PlayerSelection", 5.0f));
  pressKey(engine::Key::Escape);
  ASSERT_TRUE(reach("LevelSelection", 0.5f));
  pressKey(engine::Key::Escape);
  EXPECT_TRUE(reach("MainMenu", 0.5f));
}

TEST_F(Menus, EscAnswersTheWipeQuestionAloneAndThenGoesBackAgain) {
  GameManager::Instance().Initialized = true;
  ASSERT_TRUE(g.world.loadSceneNow("MainMenu"));
  g.step(0.1f);
  pressKey(engine::Key::Delete);
  ASSERT_TRUE(WipeQuestion::isOpen());
  pressKey(engine::Key::Escape);
  EXPECT_FALSE(WipeQuestion::isOpen()) << "Esc answers No";
  // Both checks follow a single press, which spans two frames, so a key passed on to the menu in
  // either frame would show up here.
  EXPECT_FALSE(shown("Canvas/ExitDialogue")) << "the Esc that answers the question does not also ask to quit";
  pressKey(engine::Key::Escape);
  EXPECT_TRUE(shown("Canvas/ExitDialogue")) << "with the question gone, Esc goes back again";
}

TEST_F(Menus, EscPausesALevelAndTheLeaveQuestionReplacesThePausePanel) {
  g.startLevel(1);
  g.step(0.6f);
  pressKey(engine::Key::Escape);
  EXPECT_TRUE(shown("Canvas/PauseMenu"));
  g.clickOnScreen("Canvas/PauseMenu/Box/MenuButton");
  EXPECT_TRUE(shown("Canvas/GameExit"));
  EXPECT_FALSE(shown("Canvas/PauseMenu")) << "the question covers the pause panel instead of showing through it";
  pressKey(engine::Key::Escape);
  EXPECT_FALSE(shown("Canvas/GameExit")) << "Esc stays";
  EXPECT_TRUE(shown("Canvas/PauseMenu"));
  // Esc has returned to the pause panel, so the question must be opened again before its Yes
  // button can be clicked.
  g.clickOnScreen("Canvas/PauseMenu/Box/MenuButton");
  g.clickOnScreen("Canvas/GameExit/Box/YesButton");
  EXPECT_TRUE(reach("MainMenu", 0.5f)) << "the level's menu button leads to the main menu";
}

}  // namespace
