// The free spin's cooldown survives a restart: real processes on one data
// directory with the real SQLite store, each this test program started again
// on one run case, with the reward clock's time injected. The first run claims
// the first-ever spin; a run 1000 s of clock later finds the remaining time
// right to the second; a run an hour later finds the spin on offer.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Screen.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/rewards_clock/TimedRewards.h"
#include "platform/ui/Widgets.h"
#include "rewards/RotatingSpin.h"
#include "rewards/TimedReward.h"
#include "rewards/WheelTestSupport.h"
#include "support/ChildRun.h"
#include "support/GameWorld.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDirVariable = "CARPARK_WHEEL_DIR";
constexpr const char* kNowVariable = "CARPARK_WHEEL_NOW";  // the clock's time, round-trip text
using wheeltest::kPanel;
using wheeltest::kWheel;

const char* runDir() { return std::getenv(kDirVariable); }

// One launch of the game up to its main menu, the clock standing at the injected time.
struct Launch {
  Launch() : g(std::make_unique<engine::SqlitePrefStore>((fs::path(runDir()) / "prefs.db").string())) {
    engine::Screen::setSize(1280, 720);
    auto now = engine::parseRoundTrip(std::getenv(kNowVariable));
    if (!now) throw std::runtime_error("no clock time given");
    engine::TimedRewards::setTimeSource([t = *now] { return t; });
    g.launch();
    if (!g.runUntil([&] { return g.sceneName() == "MainMenu"; }, 12.0f)) throw std::runtime_error("no main menu");
    g.world.frame(gametest::GameWorld::kFrame);
  }
  ~Launch() { engine::TimedRewards::setTimeSource(nullptr); }
  std::string label() { return g.object(kWheel + "/Badge/LabelPlate/Label").GetComponent<engine::Text>()->text; }
  bool offered() { return g.object(kPanel + "/SpinButton").activeSelf(); }
  gametest::GameWorld g;
};

TEST(CooldownRun, FirstRunClaimsTheFirstSpin) {
  if (!runDir()) GTEST_SKIP() << "a run case: started by CooldownAcrossRuns";
  Launch r;
  ASSERT_TRUE(r.offered());
  int reported = -1;
  r.g.object(kWheel).GetComponent<RotatingSpin>()->OnSpinCompleted.attach([&](int i) { reported = i; });
  r.g.clickOnScreen(kWheel + "/Badge");
  r.g.clickOnScreen(kPanel + "/SpinButton");
  ASSERT_TRUE(r.g.runUntil([&] { return reported >= 0; }, 10.0f));
  EXPECT_FALSE(r.offered());
}

TEST(CooldownRun, ABitLaterTheRemainingTimeIsRightToTheSecond) {
  if (!runDir()) GTEST_SKIP() << "a run case: started by CooldownAcrossRuns";
  Launch r;
  EXPECT_FALSE(r.offered());
  // 1000 s of the hour have gone; the menu has run one frame of its own.
  EXPECT_NEAR(engine::TimedRewards::find(0)->remainingSeconds(), 2600.0, 0.05);
  EXPECT_EQ(r.label(), "00:43:19");
}

TEST(CooldownRun, AnHourLaterTheSpinIsOnOffer) {
  if (!runDir()) GTEST_SKIP() << "a run case: started by CooldownAcrossRuns";
  Launch r;
  EXPECT_TRUE(r.offered());
  EXPECT_EQ(r.label(), "免费转动");
}

TEST(CooldownRun, FirstRunLeavesWithoutSpinning) {
  if (!runDir()) GTEST_SKIP() << "a run case: started by CooldownAcrossRuns";
  Launch r;
  ASSERT_TRUE(r.offered());
  r.g.clickOnScreen("Canvas/PlayButton");
  ASSERT_TRUE(r.g.runUntil([&] { return r.g.sceneName() == "LevelSelection"; }, 2.0f));
}

TEST(CooldownRun, TheNextRunStillOffersTheSpin) {
  if (!runDir()) GTEST_SKIP() << "a run case: started by CooldownAcrossRuns";
  Launch r;
  EXPECT_TRUE(r.offered());
  EXPECT_EQ(r.label(), "免费转动");
}

std::pair<std::string, bool> runProcess(const std::string& testName, const fs::path& dir, const std::string& now) {
  return gametest::runCaseInChild(std::string(kDirVariable) + "='" + dir.string() + "' " + kNowVariable + "='" + now + "'",
                                  "CooldownRun." + testName);
}

// A data directory of this process's own for the runs, removed after them.
struct RunDirectory {
  explicit RunDirectory(const std::string& name)
      : path(fs::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~RunDirectory() { fs::remove_all(path); }
  fs::path path;
};

TEST(CooldownAcrossRuns, TheCooldownStartIsKeptAndReadBackAcrossRestarts) {
  if (runDir()) GTEST_SKIP() << "inside a run case";
  RunDirectory run("carpark-wheel");
  const fs::path& dir = run.path;
  auto first = runProcess("FirstRunClaimsTheFirstSpin", dir, "2026-12-30T08:00:00.0000000Z");
  ASSERT_TRUE(first.second) << first.first;
  auto later = runProcess("ABitLaterTheRemainingTimeIsRightToTheSecond", dir, "2026-12-30T08:16:40.0000000Z");
  EXPECT_TRUE(later.second) << later.first;
  auto hour = runProcess("AnHourLaterTheSpinIsOnOffer", dir, "2026-12-30T09:00:00.0000000Z");
  EXPECT_TRUE(hour.second) << hour.first;
}

TEST(CooldownAcrossRuns, AnOfferLeftUnspunIsStillThereAtTheNextLaunch) {
  if (runDir()) GTEST_SKIP() << "inside a run case";
  RunDirectory run("carpark-wheel-kept");
  auto first = runProcess("FirstRunLeavesWithoutSpinning", run.path, "2026-12-30T08:00:00.0000000Z");
  ASSERT_TRUE(first.second) << first.first;
  // Ten minutes on: a cooldown begun at the first offer would still run.
  auto next = runProcess("TheNextRunStillOffersTheSpin", run.path, "2026-12-30T08:10:00.0000000Z");
  EXPECT_TRUE(next.second) << next.first;
}

}  // namespace
