// Progress survives a restart: two real processes on one data directory with
// the real SQLite store. The first earns coins (free videos and a won level),
// buys a car and quits; the second must find all of it. Each run is this test
// program started again on one of the two run cases below.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "frontend/QZ_LevelSelection.h"
#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "persistence/SaveData.h"
#include "platform/core/Screen.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/ui/Widgets.h"
#include "support/ChildRun.h"
#include "support/MenuPath.h"
#include "support/GameWorld.h"

using gametest::GameWorld;
namespace fs = std::filesystem;

namespace {

constexpr const char* kDirVariable = "CARPARK_PROGRESS_DIR";
constexpr int kCheapCar = 3;  // the hatchback: the one car on sale a store video pays for

// The data directory of a run case, or none when this process runs the suite.
const char* runDir() { return std::getenv(kDirVariable); }

struct Launch {
  explicit Launch(const fs::path& dir) : g(std::make_unique<engine::SqlitePrefStore>((dir / "prefs.db").string())) {
    engine::Screen::setSize(1280, 720);
  }
  GameWorld g;

  std::string text(const std::string& path) { return g.object(path).GetComponent<engine::Text>()->text; }
  bool shown(const std::string& path) { return g.object(path).activeInHierarchy(); }
  bool reach(const std::string& scene, float seconds) {
    bool ok = g.runUntil([&] { return g.sceneName() == scene; }, seconds);
    g.step(0.1f);
    return ok;
  }
  void launchToMenu() {
    g.launch();
    ASSERT_TRUE(reach("MainMenu", 12.0f));
  }
  void chooseLevel1() {
    g.clickOnScreen("Canvas/PlayButton");
    ASSERT_TRUE(reach("LevelSelection", 1.0f));
    g.clickOnScreen("Canvas/LevelsPanel/1");
    ASSERT_TRUE(reach("PlayerSelection", 5.0f));
  }
  // Level 1: the gate, then the right bay and the left bay, three seconds each.
  void winLevel1() { ASSERT_TRUE(gametest::winLevelOne(g)) << "level 1 was not won"; }
};

TEST(ProgressRun, FirstRunEarnsBuysAndQuits) {
  if (!runDir()) GTEST_SKIP() << "a run case: started by ProgressAcrossRuns";
  fs::path dir = runDir();
  Launch r(dir);
  r.launchToMenu();
  // The store's video pays once, then cools down.
  for (int i = 0; i < 2; ++i) {
    r.g.clickOnScreen("Canvas/StoreButton");
    r.g.clickOnScreen("Canvas/StorePanel/Box/FreeCoinsButton");
    if (r.shown("Canvas/StorePanel")) r.g.clickOnScreen("Canvas/StorePanel/Box/CloseButton");
  }
  ASSERT_EQ(r.text("Canvas/Coins/CoinsText"), "1000");
  r.chooseLevel1();
  for (int i = 0; i < kCheapCar; ++i) r.g.clickOnScreen("Canvas/NextBtn");
  const int price = std::stoi(r.text("Canvas/Price"));
  ASSERT_LE(price, 1000) << "the cheapest car on sale is within reach";
  r.g.clickOnScreen("Canvas/BuyButton");
  ASSERT_TRUE(r.shown("Canvas/BuyQuestion")) << "buying asks first";
  r.g.clickOnScreen("Canvas/BuyQuestion/Box/YesButton");
  ASSERT_TRUE(r.shown("Canvas/PlayButton")) << "the car is bought";
  const std::string left = std::to_string(1000 - price);
  ASSERT_EQ(r.text("Canvas/Coins/CoinsText"), left);
  std::ofstream(dir / "left.txt") << left;
  for (int i = 0; i < kCheapCar; ++i) r.g.clickOnScreen("Canvas/PrevBtn");
  r.g.clickOnScreen("Canvas/PlayButton");
  ASSERT_TRUE(r.reach("Gameplay", 6.0f));
  r.winLevel1();
  r.g.clickOnScreen("Canvas/LevelComplete/Box/MenuButton");
  ASSERT_TRUE(r.reach("MainMenu", 1.0f));
  std::ofstream(dir / "coins.txt") << r.text("Canvas/Coins/CoinsText");
}

TEST(ProgressRun, SecondRunFindsEverything) {
  if (!runDir()) GTEST_SKIP() << "a run case: started by ProgressAcrossRuns";
  fs::path dir = runDir();
  std::string coins, left;
  std::ifstream(dir / "coins.txt") >> coins;
  std::ifstream(dir / "left.txt") >> left;
  Launch r(dir);
  r.launchToMenu();
  EXPECT_EQ(r.text("Canvas/Coins/CoinsText"), coins);
  EXPECT_GT(std::stoi(coins), std::stoi(left)) << "the level paid";
  r.g.clickOnScreen("Canvas/PlayButton");
  ASSERT_TRUE(r.reach("LevelSelection", 1.0f));
  auto& buttons = QZ_LevelSelection::instance->levelButtons();
  ASSERT_GE(buttons.size(), 2u);
  EXPECT_TRUE(buttons[1]->interactable) << "level 2 is open";
  EXPECT_FALSE(r.shown("Canvas/LevelsPanel/2/Lock"));
  EXPECT_TRUE(r.shown("Canvas/LevelsPanel/1/Stars")) << "the won level shows its stars";
  EXPECT_FALSE(r.shown("Canvas/LevelsPanel/2/Stars"));
  const LevelRecord* won = SaveData::Instance().levelRecord(1);
  ASSERT_NE(won, nullptr);
  EXPECT_GE(won->stars, 1);
  EXPECT_GT(won->bestTime, 0.0f);
  EXPECT_NE(r.text("Canvas/StarsTotal").find(" " + std::to_string(won->stars) + "/36"), std::string::npos)
      << r.text("Canvas/StarsTotal");
  r.g.clickOnScreen("Canvas/LevelsPanel/1");
  ASSERT_TRUE(r.reach("PlayerSelection", 5.0f));
  for (int i = 0; i < kCheapCar; ++i) r.g.clickOnScreen("Canvas/NextBtn");
  EXPECT_TRUE(r.shown("Canvas/PlayButton")) << "the car bought in the first run";
  EXPECT_FALSE(r.shown("Canvas/BuyButton"));
}

// Runs one run case in a new process; its output, and whether it passed.
std::pair<std::string, bool> runProcess(const std::string& testName, const fs::path& dir) {
  return gametest::runCaseInChild(std::string(kDirVariable) + "='" + dir.string() + "'", "ProgressRun." + testName);
}

TEST(ProgressAcrossRuns, CoinsLevelsAndBoughtCarsSurviveARestart) {
  if (runDir()) GTEST_SKIP() << "inside a run case";
  fs::path dir = fs::temp_directory_path() / ("carpark-progress-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto first = runProcess("FirstRunEarnsBuysAndQuits", dir);
  ASSERT_TRUE(first.second) << first.first;
  auto second = runProcess("SecondRunFindsEverything", dir);
  EXPECT_TRUE(second.second) << second.first;
  fs::remove_all(dir);
}

}  // namespace
