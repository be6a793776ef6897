/*
 * Checks the rules GameManager keeps for a run: counting objectives, accepting a loss once,
 * holding the chosen level and car, and changing the save record on purchases. Its calls travel to
 * whatever object carries the GameController tag, where RecordingLevel stands in and notes what
 * arrives. A test that expects a relay must therefore call level() before it acts on the manager.
 * The manager and the record are singletons, so the fixture resets both around each test over an
 * empty in-memory store.
 */
#include <gtest/gtest.h>

#include "gameplay/GameManager.h"
#include "gameplay/LevelCheckTarget.h"
#include "persistence/SaveData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
// Stands where the level controller would: on the object tagged GameController.
class RecordingLevel : public engine::Component, public LevelCheckTarget {
 public:
  // The count is read at the moment of the call, so the pair also proves that the manager lowered
  // it before asking for the check.
  void OnLevelCheck(int reason) override { checks.push_back({GameManager::Instance().Objectives, reason}); }
  void setTimerPaused(bool p) override { paused = p; }
  bool levelDecided() const override { return decided; }
  std::vector<std::pair<int, int>> checks;  // objectives left at the check, reason
  bool paused = false;
  bool decided = false;
};
}  // namespace

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::open(std::make_unique<engine::MemoryPrefStore>());
    GameManager::resetSession();
    // The purchase tests write to this record, so a new one is installed for each test.
    SaveData::installFresh();
  }
  void TearDown() override {
    GameManager::resetSession();
    SaveData::clearInstance();
    engine::PlayerPrefs::close();
  }
  RecordingLevel& level() {
    engine::GameObject& g = engine::GameObject::Create("GameController");
    // The tag is what the manager finds the level by; the object's name alone would not do.
    g.setTag("GameController");
    return g.AddComponent<RecordingLevel>();
  }
  engine::World world_;
};

TEST_F(GameManagerTest, AFreshRunStartsFromTheDefaults) {
  GameManager& gm = GameManager::Instance();
  EXPECT_FALSE(gm.Initialized);
  EXPECT_EQ(gm.CurrentLevel, 1);
  EXPECT_EQ(gm.CurrentPlayer, 1);
  EXPECT_TRUE(gm.arrowControl);
  EXPECT_FALSE(gm.steeringControl);
  EXPECT_TRUE(gm.GameStatus.empty());
  EXPECT_EQ(gm.Objectives, 0);
}

TEST_F(GameManagerTest, TaskCompleteCountsDownToZeroAndChecksEachTime) {
  RecordingLevel& lvl = level();
  GameManager& gm = GameManager::Instance();
  gm.Objectives = 3;
  engine::LogCapture log;
  // Four reports against three objectives: the count goes 2, 1, 0 and then stays at 0 instead of
  // turning negative, yet the fourth report is still checked.
  for (int i = 0; i < 4; ++i) gm.TaskComplete();
  EXPECT_EQ(lvl.checks, (std::vector<std::pair<int, int>>{{2, 0}, {1, 0}, {0, 0}, {0, 0}}));
  EXPECT_EQ(log.count("here"), 4);
}

TEST_F(GameManagerTest, ASecondLossOnlyWarns) {
  RecordingLevel& lvl = level();
  GameManager& gm = GameManager::Instance();
  gm.Objectives = 2;
  engine::LogCapture log;
  gm.GameLoose(0);
  // The status is already "Loose", so this call logs the warning and sends no second check.
  gm.GameLoose(0);
  EXPECT_EQ(gm.GameStatus, "Loose");
  EXPECT_EQ(lvl.checks.size(), 1u);
  EXPECT_EQ(log.count("Game loose being called multiple times !"), 1);
}

TEST_F(GameManagerTest, ReportsAfterTheLevelIsDecidedChangeNothing) {
  RecordingLevel& lvl = level();
  GameManager& gm = GameManager::Instance();
  gm.Objectives = 1;
  gm.GameLoose(0);
  engine::LogCapture log;
  gm.TaskComplete();  // a bay completing after the clock ran out
  EXPECT_EQ(gm.Objectives, 1) << "the objective is left for a revive";
  EXPECT_EQ(lvl.checks.size(), 1u) << "only the loss was checked";
  EXPECT_TRUE(log.contains("An objective reached after the attempt was lost is not counted"));

  // Clearing the status undoes the loss, so the refusal below can come only from the level being
  // decided and not from an earlier loss.
  gm.GameStatus.clear();  // revived, then won
  lvl.decided = true;
  gm.Objectives = 0;
  gm.GameLoose(0);  // a fail zone touched while the win shows
  EXPECT_FALSE(gm.isLoose());
  // Still the single check from the first loss, so the refused one was not passed on.
  EXPECT_EQ(lvl.checks.size(), 1u);
}

TEST_F(GameManagerTest, AChoiceChangesWhatItPicksAndKeepsTheRest) {
  GameManager& gm = GameManager::Instance();
  struct Case {
    LevelChoice choice;
    int level, car;
  } cases[] = {{{.level = 4}, 4, 1}, {{.car = 3}, 4, 3}, {{7, 0}, 7, 0}, {{}, 7, 0}};
  // The cases run in order on one manager, each starting from the last result: 1/1 becomes 4/1,
  // then 4/3, then 7/0. An empty choice keeps 7/0, and a car of 0 is a real choice, not a missing
  // one.
  for (const Case& c : cases) {
    gm.choose(c.choice);
    EXPECT_EQ(gm.CurrentLevel, c.level);
    EXPECT_EQ(gm.CurrentPlayer, c.car);
    EXPECT_EQ(gm.chosen().level, c.level);
    EXPECT_EQ(gm.chosen().car, c.car);
  }
}

TEST_F(GameManagerTest, TimerSwitchReachesTheTaggedController) {
  RecordingLevel& lvl = level();
  GameManager::Instance().PauseTimer();
  EXPECT_TRUE(lvl.paused);
  GameManager::Instance().ResumeTimer();
  EXPECT_FALSE(lvl.paused);
}

TEST_F(GameManagerTest, RelaysWithoutALevelControllerAreLoggedNotFatal) {
  engine::LogCapture log;
  GameManager::Instance().Objectives = 1;
  // The objective is still counted down although there is nobody to check it.
  GameManager::Instance().TaskComplete();
  GameManager::Instance().PauseTimer();
  EXPECT_EQ(GameManager::Instance().Objectives, 0);
  int errors = 0;
  for (auto& l : log.lines()) errors += l.level == engine::LogLevel::Error;
  // One error comes from the check after the completed task and one from the timer relay.
  EXPECT_EQ(errors, 2);
}

TEST_F(GameManagerTest, PurchasesChangeTheRecordInMemoryOnly) {
  // The car list has to exist before the unlock; four of the five cars start locked, so the loop
  // below shows a real change.
  SaveData::Instance().InitializeCars(5, {true, false, false, false, false});
  GameManager& gm = GameManager::Instance();
  gm.CoinsPurchase(250);
  // Called once, it is expected to raise the level to 20 and set the three separate flags as well
  // as its own.
  gm.UnlockEverything();
  SaveData& s = SaveData::Instance();
  EXPECT_EQ(s.Coins, 250);
  EXPECT_EQ(s.Level, 20);
  EXPECT_TRUE(s.RemoveAds && s.UnlockLevels && s.UnlockCars && s.UnlockEverything);
  for (const PlayerCar& car : *s.Cars) EXPECT_TRUE(car.unlocked);
  // The store was opened empty, so a key here could come only from a save made by the purchases.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveData::kStoreKey)) << "nothing is saved";
}

// A fresh record has no car list. The unlock must not follow the null pointer or create a list,
// but it still sets the flag.
TEST_F(GameManagerTest, UnlockCarsWithoutACarListStillRecordsTheFlag) {
  GameManager::Instance().UnlockCars();
  EXPECT_EQ(SaveData::Instance().Cars, nullptr);
  EXPECT_TRUE(SaveData::Instance().UnlockCars);
}
