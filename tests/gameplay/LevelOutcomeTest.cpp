/*
 * Plays levels in a simulated world and checks how they end: objectives completed, losses by clock
 * or fail zone, revives, payment, and what is stored. A test starts a level, drives or places the
 * car, then steps time past the two-second wait for the end panel and the further half second
 * before the game stops. The outcome is read from GameManager, SaveData, Time, the log and the
 * widgets. GameManager and SaveData are reached through single instances, so the play and the
 * checks see the same state, and the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/GameManager.h"
#include "host/Constant.h"
#include "gameplay/LevelClock.h"
#include "gameplay/QZ_GameController.h"
#include "localization/LocalizationManager.h"
#include "localization/TextTable.h"
#include "persistence/SaveData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarController.h"
#include "support/GameWorld.h"

using engine::LogCapture;
using engine::Time;
using gametest::GameWorld;

namespace {

// Puts the JSON under the preference key the game saves to, so a world built from it starts with
// an existing record.
engine::PrefEntries storedRecord(const std::string& json) { return {{"SaveData", engine::PrefValue(json)}}; }

// Googletest builds a new fixture, and so a new world, for each test. The helpers look up the
// controller and widgets on every call, so they follow a scene reload; references a test keeps
// from before a reload do not.
class LevelPlay : public ::testing::Test {
 protected:
  void start(int level, int car = 0) {
    g_.startLevel(level, car);
    g_.step(0.6f);  // the scene hands the car over
  }
  // The index is zero-based and must exist in the current level. In level 1, 0 is the gate and 1
  // and 2 are the bays.
  engine::GameObject& objective(int i) { return *g_.controller().level()->Objectives[size_t(i)].FinishPoint; }
  std::string text(const std::string& path) { return g_.object(path).GetComponent<engine::Text>()->text; }
  bool shown(const std::string& path) { return g_.object(path).activeSelf(); }
  // Parks in objective i's bay and stops the clock on the frame it completes.
  void park(int i) {
    // Completion is judged against the count on entry, so this works for any bay in the sequence.
    // The four-second limit leaves a margin over the three seconds a bay needs. A failed assertion
    // here returns only from this helper; the calling test goes on.
    int before = GameManager::Instance().Objectives;
    auto done = [before] { return GameManager::Instance().Objectives < before; };
    g_.driveInto(objective(i));
    g_.holdStill(4.0f, done);
    ASSERT_TRUE(done()) << "objective " << i << " did not complete";
  }
  // Level 2 has no clock: the gate, then one bay.
  void winLevel2() {
    // The gate completes on contact, so only the bay needs holding still. It must come first,
    // because it is the first objective in the sequence.
    start(2);
    g_.driveInto(objective(0));
    park(1);
  }

  GameWorld g_;
};

}  // namespace

TEST_F(LevelPlay, TimedLevelWonThroughItsObjectivesPaysTheFormulaAndOpensTheNextLevel) {
  GameWorld& g = g_;
  start(1);
  // Capturing starts after the hand-over, so the checks below see only lines written while the
  // objectives are played and the level ends.
  LogCapture log;
  QZ_GameController& gc = g.controller();

  g.driveInto(objective(0));
  EXPECT_EQ(GameManager::Instance().Objectives, 2);
  EXPECT_FALSE(objective(0).activeSelf());
  EXPECT_TRUE(objective(1).activeSelf());
  EXPECT_EQ(gc.level()->Objectives[1].Instruction, "level1.goal2");
  EXPECT_EQ(text("Canvas/HUD/InstructionText"), withLineBreaks(*LocalizationManager::GetInstance().GetValue("level1.goal2")));

  park(1);
  EXPECT_EQ(GameManager::Instance().Objectives, 1);
  EXPECT_TRUE(objective(2).activeSelf());
  park(2);
  ASSERT_EQ(GameManager::Instance().Objectives, 0);
  EXPECT_TRUE(GameManager::Instance().GameStatus.empty()) << "a win leaves the status at none";
  EXPECT_TRUE(log.contains("GameStatus:"));
  EXPECT_TRUE(log.contains("Reward # 0-> 100 Coins")) << "most of the time was left";
  EXPECT_FALSE(log.contains("Reward # 0-> 50 Coins"));

  // The time left is kept here to prove later that the clock stopped, and to work out the expected
  // payment independently of the game's own functions.
  float left = gc.LevelTime;
  ASSERT_GT(left, 70.0f);
  EXPECT_FALSE(g.car().GetComponent<engine::CarController>()->engineRunning()) << "nothing drives after the end";
  EXPECT_FALSE(shown("Canvas/Controls"));
  EXPECT_FALSE(shown("Canvas/LevelComplete")) << "the panel waits for GameWinDelay";
  // Steps of 1.9 and 0.2 seconds bracket the two-second delay: the panel must still be hidden
  // before it and shown after it.
  g.step(1.9f);
  EXPECT_EQ(gc.LevelTime, left) << "the clock stopped at the win";
  EXPECT_FALSE(shown("Canvas/LevelComplete"));
  g.step(0.2f);
  ASSERT_TRUE(shown("Canvas/LevelComplete"));

  // With 72 of 90 seconds left, the fill is 1 - 0.5 * 18 / 90 = 0.9, the time bonus 90 and the
  // payment (20 + 90) * 6 = 660. In the default rounding mode nearbyint sends ties to the even
  // number, as the game's bonus does.
  float fill = 1.0f - 0.5f * (90.0f - left) / 90.0f;
  int timeBonus = int(std::nearbyint(fill * 100.0f));
  int coins = (20 + timeBonus) * 6;
  EXPECT_EQ(text("Canvas/LevelComplete/Box/LevelBonusText"), "20");
  EXPECT_EQ(text("Canvas/LevelComplete/Box/TimeBonusText"), std::to_string(timeBonus));
  EXPECT_EQ(SaveData::Instance().Coins, coins) << "paid at once; the panel's total counts up to it";
  EXPECT_TRUE(g.runUntil([&] { return text("Canvas/LevelComplete/Box/totalCoins") == std::to_string(coins); }, 1.0f))
      << text("Canvas/LevelComplete/Box/totalCoins");
  EXPECT_EQ(SaveData::Instance().Level, 2);
  ASSERT_TRUE(g.stored("SaveData"));
  // The closing comma makes the match exact: without it, 660 would also be found in 6600.
  EXPECT_NE(g.stored("SaveData")->find("\"Level\":2,\"Coins\":" + std::to_string(coins) + ","), std::string::npos);
  EXPECT_TRUE(log.contains("LevelComplete:LevelComplete"));
  EXPECT_TRUE(log.contains("changeState3"));

  g.step(0.6f);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the game stops half a second after the panel";
  auto* meter = g.object("Canvas/LevelComplete/Box/CompletedMeter").GetComponent<engine::Image>();
  EXPECT_LT(meter->fillAmount, fill);
  // Stepping still moves real time on while the time scale is 0, which is what lets the meter
  // finish.
  g.step(2.5f);
  EXPECT_FLOAT_EQ(meter->fillAmount, fill) << "the win meter fills in real time while the game is stopped";
}

TEST_F(LevelPlay, AParkingBayNeedsThreeSecondsAndStartsOverAfterLeaving) {
  GameWorld& g = g_;
  start(2);
  g.driveInto(objective(0));
  LogCapture log;
  engine::Image& display = *g.controller().parkingimage;
  // Level 2 has two objectives and the gate is already done, so a count of 0 means this bay is
  // complete.
  auto completed = [] { return GameManager::Instance().Objectives == 0; };

  g.driveInto(objective(1));
  g.holdStill(1.0f);
  float firstVisit = display.fillAmount;
  EXPECT_TRUE(display.gameObject().activeSelf());
  // The car is already inside when the one-second hold begins, so the fill must exceed a third.
  // The upper limit of 0.75 stands for 2.25 seconds, short of completion.
  EXPECT_GT(firstVisit, 1.0f / 3.0f) << "about a third per second since the car entered";
  EXPECT_LT(firstVisit, 0.75f);
  EXPECT_FALSE(completed());

  g.backOutOf(objective(1));
  EXPECT_FALSE(display.gameObject().activeSelf());
  EXPECT_EQ(display.fillAmount, 0.0f);
  EXPECT_TRUE(log.contains("Player Exited"));

  g.driveInto(objective(1));
  g.holdStill(1.0f);
  EXPECT_NEAR(display.fillAmount, firstVisit, 0.03f) << "progress does not carry over from the first visit";
  EXPECT_FALSE(completed());

  // The fill is turned back into seconds: 0.4 would mean 1.2 seconds already spent inside, leaving
  // about 1.8 to wait. Adding this to the measured wait checks the full three seconds without
  // knowing the exact moment of entry.
  double enteredAgo = double(display.fillAmount) * 3.0;  // seconds inside on this visit
  double t0 = engine::Time::clock().time;
  g.holdStill(3.0f, completed);
  ASSERT_TRUE(completed());
  EXPECT_NEAR(engine::Time::clock().time - t0 + enteredAgo, 3.0, 0.1) << "three seconds inside, then done";
  EXPECT_FALSE(objective(1).activeSelf());
  EXPECT_FALSE(display.gameObject().activeSelf());
  EXPECT_EQ(log.count("Player Entered"), 2);
}

// A car across the bay's edge overlaps the zone but is not parked: only time
// lined up and inside the lines counts.
TEST_F(LevelPlay, ACarAcrossTheBaysEdgeIsNotParked) {
  GameWorld& g = g_;
  start(2);
  g.driveInto(objective(0));
  engine::Image& display = *g.controller().parkingimage;
  engine::GameObject& bay = objective(1);
  auto completed = [] { return GameManager::Instance().Objectives == 0; };
  // Sets the car at an exact pose relative to the bay. It keeps the car's own height, so it is
  // neither sunk nor dropped, and clears its velocity so that it does not roll away from the pose
  // under test. A yaw of -90 degrees lines it up with the bay.
  auto placeCar = [&](float yawDegrees, glm::vec3 offset) {
    glm::vec3 at = bay.transform().position() + offset;
    at.y = g.car().transform().position().y;
    g.car().transform().setPositionAndRotation(at, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    g.body().setVelocity(glm::vec3(0.0f));
  };
  // The bay runs along x; 30 degrees off its line is too far off to count.
  placeCar(-90.0f + 30.0f, glm::vec3(0.0f));
  // Four seconds is longer than a bay needs, so a bay left incomplete is down to the car's angle
  // and not to a short wait.
  g.holdStill(4.0f, completed);
  EXPECT_FALSE(completed());
  EXPECT_FALSE(display.gameObject().activeSelf()) << "the ring shows only while the car counts as parked";
  EXPECT_EQ(display.fillAmount, 0.0f);
  // Straight but with its tail out of the bay's mouth.
  placeCar(-90.0f, glm::vec3(-1.6f, 0.0f, 0.0f));
  g.holdStill(4.0f, completed);
  EXPECT_FALSE(completed());
  // Straight and within the lines.
  placeCar(-90.0f, glm::vec3(0.0f));
  g.holdStill(3.5f, completed);
  EXPECT_TRUE(completed());
}

TEST_F(LevelPlay, FailZoneLosesAfterTheLossDelayAndASecondEntryOnlyWarns) {
  GameWorld& g = g_;
  start(3);
  LogCapture log;
  engine::GameObject& wet = g.object("Level_3/WetConcreteRight1");
  auto lost = [] { return GameManager::Instance().isLoose(); };
  g.driveInto(wet, 10.0f, lost);
  // The delay runs from the loss itself, and backing out and driving in again uses up part of it,
  // so the moment is noted here.
  double lostAt = Time::clock().time;
  EXPECT_TRUE(GameManager::Instance().isLoose());
  EXPECT_TRUE(log.contains("GameStatus:Loose"));

  g.backOutOf(wet, 10.0f);
  g.driveInto(wet, 10.0f);
  EXPECT_EQ(log.count("Game loose being called multiple times !"), 1);
  ASSERT_LT(Time::clock().time - lostAt, 2.0) << "the second entry comes while the loss is still waiting";
  EXPECT_FALSE(shown("Canvas/LevelFailed"));

  // Steps to 0.05 seconds before the panel is due, however long the second entry took. If 1.4
  // seconds have passed, this steps 0.55 to reach 1.95, and the next 0.1 crosses the limit.
  g.step(float(lostAt + 2.0 - Time::clock().time) - 0.05f);
  EXPECT_FALSE(shown("Canvas/LevelFailed"));
  g.step(0.1f);
  EXPECT_TRUE(shown("Canvas/LevelFailed"));
  // One state change shows that the second entry did not bring up a second end of level.
  EXPECT_EQ(log.count("changeState3"), 1);
  g.step(0.5f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(LevelPlay, ClockWarnsInItsLastFifteenSecondsAndLosesAtTheTickShowingZero) {
  GameWorld& g = g_;
  // Starts without the fixture's 0.6 second hand-over step, because the times in the table below
  // count from the first tick.
  g.startLevel(3);  // 60 seconds; the first tick came with the first frame
  engine::Text& clock = *g.controller().Game_Elements.Timer_txt;
  engine::GameObject& countdown = g.object("SFXController/CountDown");
  EXPECT_EQ(clock.text, "00:59");

  struct Check {
    float at;  // seconds after the first tick
    const char* shows;
    bool warning, countdownOn, lost;
  };
  // One tick comes at time 0 and then one each second. At 43.9 there have been 44 ticks, leaving
  // 16 seconds; at 44.05 there have been 45, leaving 15, where the warning begins. The sixtieth
  // tick, at 59, shows zero and loses, which also silences the countdown while the colour stays.
  const Check checks[] = {{43.9f, "00:16", false, false, false},
                          {44.05f, "00:15", true, true, false},
                          {58.95f, "00:01", true, true, false},
                          {59.05f, "00:00", true, false, true}};
  float done = 0;
  for (const Check& c : checks) {
    // The table holds absolute times, so each row steps only the difference from the row before.
    g.step(c.at - done);
    done = c.at;
    EXPECT_EQ(clock.text, c.shows) << c.at;
    EXPECT_EQ(clock.color == level_clock::kWarningColor, c.warning) << c.at;
    EXPECT_EQ(clock.color == engine::Color::white(), !c.warning) << c.at;
    EXPECT_EQ(countdown.activeSelf(), c.countdownOn) << c.at;
    EXPECT_EQ(GameManager::Instance().isLoose(), c.lost) << c.at;
  }
  g.step(2.1f);
  EXPECT_TRUE(shown("Canvas/LevelFailed"));
}

TEST_F(LevelPlay, ContinueAfterALossRevivesWithHalfTheTime) {
  GameWorld& g = g_;
  g.startLevel(3);
  // The clock runs out 59 seconds after the first tick; the further 2.6 seconds cover the wait for
  // the panel and the half second before the stop.
  g.step(59.1f + 2.6f);  // lost on the clock, the panel shown, the game stopped
  ASSERT_EQ(Time::timeScale(), 0.0f);
  QZ_GameController& gc = g.controller();
  engine::Rigidbody& body = g.body();

  g.click("Canvas/LevelFailed/Box/ContinueButton");  // test mode: the video counts as watched at once
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(GameManager::Instance().isLoose());
  EXPECT_FALSE(shown("Canvas/LevelFailed"));
  EXPECT_TRUE(shown("Canvas/Controls"));
  EXPECT_TRUE(g.car().GetComponent<engine::CarController>()->engineRunning());
  // The revive must leave the body free to move again, or the player would have a running engine
  // in a car that cannot drive.
  EXPECT_FLOAT_EQ(body.drag, 0.05f);
  EXPECT_FALSE(body.isKinematic);
  EXPECT_EQ(gc.Game_Elements.Timer_txt->color, engine::Color::white());
  g.step(1.0f / 60);
  EXPECT_EQ(gc.Game_Elements.Timer_txt->text, "00:29") << "30 seconds, less the tick that comes at once";
  // The meter still measures against the level's full 60 seconds: 1 - 0.5 * 30 / 60 = 0.75. It is
  // drawn from 30, not from the 29 the clock text already shows.
  EXPECT_FLOAT_EQ(gc.starSlider->fillAmount, 0.75f) << "drawn from the 30 seconds the revive gave";
  g.step(1.0f);
  EXPECT_EQ(gc.Game_Elements.Timer_txt->text, "00:28");
  g.step(28.0f);
  EXPECT_TRUE(GameManager::Instance().isLoose()) << "the revived clock can run out again";
}

TEST_F(LevelPlay, AHostThatReportsTheReviveVideoTwiceStillGetsOneClock) {
  GameWorld& g = g_;
  g.startLevel(3);
  g.step(59.1f + 2.6f);
  ASSERT_EQ(Time::timeScale(), 0.0f);
  g.click("Canvas/LevelFailed/Box/ContinueButton");
  // The click has already revived the level once. If this second report started another clock,
  // both would tick and three seconds would take 00:29 down to 00:23.
  Constant::instance->rewardEvent.Invoke();  // a second RewardSuccess for the same video
  QZ_GameController& gc = g.controller();
  g.step(1.0f / 60);
  EXPECT_EQ(gc.Game_Elements.Timer_txt->text, "00:29");
  g.step(3.0f);
  EXPECT_EQ(gc.Game_Elements.Timer_txt->text, "00:26") << "one tick a second, not two";
}

TEST_F(LevelPlay, ReviveDuringTheLossWaitCancelsThePanelAndTheStop) {
  GameWorld& g = g_;
  start(3);
  g.driveInto(g.object("Level_3/WetConcreteLeft1"), 10.0f);
  ASSERT_TRUE(GameManager::Instance().isLoose());
  g.step(1.0f);
  // Revives one second into the two-second wait, before there is any panel to click. The three
  // seconds that follow run past the moments when the panel and the stop would have come.
  g.controller().reviveMe();
  g.step(3.0f);
  EXPECT_FALSE(shown("Canvas/LevelFailed"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(g.controller().LevelTime, 30.0f - 4.0f) << "a tick at once, then one a second";
}

TEST_F(LevelPlay, TheClockRunningOutInTheLastBayLosesAndTheRevivedAttemptCanStillBeWon) {
  GameWorld& g = g_;
  start(1);  // the gate, then two bays
  QZ_GameController& gc = g.controller();
  GameManager& gm = GameManager::Instance();
  g.driveInto(objective(0));
  park(1);
  ASSERT_EQ(gm.Objectives, 1);

  engine::Image& fill = *gc.parkingimage;
  g.driveInto(objective(2));
  // Stops at a half-filled bay, with about 1.5 seconds still needed, so that the clock can be made
  // to run out first.
  g.holdStill(3.0f, [&] { return fill.fillAmount >= 0.5f; });
  ASSERT_GE(fill.fillAmount, 0.5f);
  LogCapture log;
  gc.LevelTime = 1;  // the next tick shows 00:00, a second before the bay would complete
  g.holdStill(1.1f, [&] { return gm.isLoose(); });
  ASSERT_TRUE(gm.isLoose());
  // The fill at the loss is kept as the reference: it must not grow while the car stays in the bay
  // through the wait.
  float filledAtLoss = fill.fillAmount;
  ASSERT_LT(filledAtLoss, 1.0f);
  g.holdStill(1.5f);  // more than the bay needed, still inside the loss wait
  EXPECT_EQ(gm.Objectives, 1) << "a lost attempt's bay does not count";
  EXPECT_FLOAT_EQ(fill.fillAmount, filledAtLoss) << "the bay stops filling once the level is lost";
  EXPECT_EQ(log.count("GameStatus:Loose"), 1) << "one end of level, not a second one";
  g.step(1.2f);
  EXPECT_TRUE(shown("Canvas/LevelFailed"));
  EXPECT_FALSE(shown("Canvas/LevelComplete"));
  EXPECT_EQ(Time::timeScale(), 0.0f);

  g.click("Canvas/LevelFailed/Box/ContinueButton");
  g.step(1.0f / 60);
  // Half of level 1's 90 seconds is 45, and the tick that comes at once leaves 44.
  EXPECT_EQ(gc.Game_Elements.Timer_txt->text, "00:44") << "the revived clock runs: 45 s less the tick at once";
  EXPECT_EQ(gm.Objectives, 1) << "the bay is still there to park in";
  // The car has not left the bay since the loss, so the revived attempt must count it without a
  // new entry.
  g.holdStill(4.0f, [&] { return gm.Objectives == 0; });
  ASSERT_EQ(gm.Objectives, 0);
  EXPECT_TRUE(gm.GameStatus.empty());
  g.step(2.1f);
  EXPECT_TRUE(shown("Canvas/LevelComplete"));

  gm.GameLoose(0);  // a fail zone touched while the win shows
  EXPECT_FALSE(gm.isLoose()) << "a won level stays won";
  EXPECT_EQ(log.count("GameStatus:Loose"), 1);
  // A win logs an empty status after the colon. The loss line is not included in this count, so
  // the two outcomes are counted apart.
  EXPECT_EQ(log.count("GameStatus:"), 1) << "the loss and the win, nothing more";
}

TEST_F(LevelPlay, LevelWithoutClockPaysFullTimeBonusAndDoubleCoinsPaysAgain) {
  GameWorld& g = g_;
  winLevel2();
  g.step(2.6f);
  ASSERT_TRUE(shown("Canvas/LevelComplete"));
  EXPECT_EQ(text("Canvas/LevelComplete/Box/TimeBonusText"), "100");
  EXPECT_EQ(text("Canvas/LevelComplete/Box/LevelBonusText"), "30");
  EXPECT_EQ(text("Canvas/LevelComplete/Box/totalCoins"), "780");
  EXPECT_EQ(text("Canvas/LevelComplete/Box/Formula"), "(30 + 100) \u00d7 6 =") << "the sum is on screen";

  g.click("Canvas/LevelComplete/Box/DoubleCoinsButton");
  EXPECT_EQ(SaveData::Instance().Coins, 1560);
  EXPECT_EQ(text("Canvas/LevelComplete/Box/totalCoins"), "1560");
  EXPECT_EQ(text("Canvas/LevelComplete/Box/Formula"), "(30 + 100) \u00d7 6 \u00d7 2 =");
  EXPECT_FALSE(shown("Canvas/LevelComplete/Box/DoubleCoinsButton")) << "one double per win";
  EXPECT_NE(g.stored("SaveData")->find("\"Coins\":1560"), std::string::npos) << "doubled coins are kept";

  // The desktop build counts every video as watched: the next win's double waits out its cooldown.
  winLevel2();
  g.step(2.6f);
  ASSERT_TRUE(shown("Canvas/LevelComplete/Box/DoubleCoinsButton"));
  // Read after the second win has been paid, so any change from here on could come only from the
  // double.
  const int coins = SaveData::Instance().Coins;
  g.click("Canvas/LevelComplete/Box/DoubleCoinsButton");
  EXPECT_EQ(SaveData::Instance().Coins, coins) << "a second double within the cooldown pays nothing";
  // Only the leading characters are compared, because the remaining digits change as the cooldown
  // runs.
  EXPECT_EQ(text("Canvas/LevelComplete/Box/DoubleCoinsButton/Label").substr(0, 4), "00:1")
      << "the button counts the quarter of an hour down";
}

TEST_F(LevelPlay, TheWinTotalCountsUpAndTheWinIsRecordedWithItsStars) {
  GameWorld& g = g_;
  winLevel2();
  // Stops as soon as the panel appears, then runs a single frame, to catch the total before it has
  // finished counting.
  ASSERT_TRUE(g.runUntil([&] { return shown("Canvas/LevelComplete"); }, 4.0f));
  g.world.frame(GameWorld::kFrame);
  int early = std::stoi(text("Canvas/LevelComplete/Box/totalCoins"));
  EXPECT_GE(early, 0);
  EXPECT_LT(early, 780) << "the total counts up";
  g.step(1.0f);
  EXPECT_EQ(text("Canvas/LevelComplete/Box/totalCoins"), "780");
  const LevelRecord* won = SaveData::Instance().levelRecord(2);
  ASSERT_NE(won, nullptr);
  EXPECT_EQ(won->stars, 3) << "a level without a clock keeps its full meter";
  EXPECT_GT(won->bestTime, 0.0f);
}

TEST_F(LevelPlay, PauseFreezesTheEndOfLevelWaitUntilResumed) {
  GameWorld& g = g_;
  winLevel2();
  g.click("Canvas/HUD/PauseButton");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(shown("Canvas/PauseMenu"));
  EXPECT_TRUE(engine::AudioListener::pause());
  // Five seconds would be more than enough for the two-second wait, but with the time scale at 0
  // none of it counts. After resuming, the wait still has to run out.
  g.step(5.0f);
  EXPECT_FALSE(shown("Canvas/LevelComplete"));

  g.click("Canvas/PauseMenu/Box/ResumeButton");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(shown("Canvas/PauseMenu"));
  EXPECT_FALSE(engine::AudioListener::pause());
  g.step(2.1f);
  EXPECT_TRUE(shown("Canvas/LevelComplete"));
}

TEST_F(LevelPlay, ResumeKeepsTheListenerPausedWhenTheSoundIsOff) {
  start(2);
  // Resuming normally releases the audio listener, as the test above shows. With the sound off it
  // must stay paused although the game itself runs on.
  SaveData::Instance().IsSoundOn = false;
  g_.controller().PauseGame();
  g_.controller().ResumeGame();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(engine::AudioListener::pause());
}

TEST_F(LevelPlay, NextLevelLoadsTheFollowingLevelButNothingPastTheLast) {
  GameWorld& g = g_;
  start(12);
  QZ_GameController* last = &g.controller();
  LogCapture log;
  last->NextLevel();
  // A requested scene load happens during the next step, so a short step is needed before the
  // unchanged controller proves that nothing was loaded.
  g.step(0.1f);
  EXPECT_EQ(&g.controller(), last) << "no scene was loaded";
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 12);
  EXPECT_FALSE(shown("Canvas/LoadingScreen"));
  EXPECT_EQ(log.count("changeState5"), 1);
  g.object("Canvas/LevelComplete").SetActive(true);
  EXPECT_FALSE(shown("Canvas/LevelComplete/Box/NextButton")) << "no Next button after the last level";

  GameManager::Instance().CurrentLevel = 1;
  g.startLevel(1);
  g.object("Canvas/LevelComplete").SetActive(true);
  EXPECT_TRUE(shown("Canvas/LevelComplete/Box/NextButton"));
  g.controller().NextLevel();
  EXPECT_TRUE(shown("Canvas/LoadingScreen"));
  g.step(0.1f);
  // The controller is fetched again here because the load has replaced the old one along with its
  // scene; last must not be used any more.
  EXPECT_EQ(g.controller().currentLevel, 2);
  EXPECT_NE(g.world.find("Level_2"), nullptr);
  EXPECT_EQ(g.world.find("Level_1"), nullptr);
  EXPECT_EQ(log.count("changeState5"), 2);
}

TEST_F(LevelPlay, RetryPlaysTheSameLevelAfresh) {
  GameWorld& g = g_;
  start(2);
  g.driveInto(objective(0));
  ASSERT_EQ(GameManager::Instance().Objectives, 1);
  // Kept only to compare addresses: the retry replaces the scene, so this pointer must not be
  // dereferenced afterwards.
  QZ_GameController* before = &g.controller();
  g.controller().RetryLevel();
  g.step(0.1f);
  EXPECT_NE(&g.controller(), before);
  EXPECT_EQ(g.controller().currentLevel, 2);
  EXPECT_EQ(GameManager::Instance().Objectives, 2);
  EXPECT_EQ(g.controller().FinishCount, 1);
}

TEST(LevelPlayStore, AReplayedLevelsCoinsAreStoredAndItsLevelLeftAlone) {
  // The record has to exist before the world is built, so this test makes its own instead of using
  // the fixture. Winning level 2 pays 780, so 40 coins become 820; level 3 is already open, so the
  // stored level stays at 3.
  GameWorld g(storedRecord(R"({"Level":3,"Coins":40})"));
  g.startLevel(2);
  g.step(0.6f);
  auto& objectives = g.controller().level()->Objectives;
  g.driveInto(*objectives[0].FinishPoint);
  g.driveInto(*objectives[1].FinishPoint);
  g.holdStill(3.2f);
  g.step(2.1f);
  ASSERT_TRUE(g.stored("SaveData"));
  EXPECT_NE(g.stored("SaveData")->find("\"Level\":3,\"Coins\":820,"), std::string::npos) << *g.stored("SaveData");
}

TEST(LevelPlayStore, ALaunchStraightIntoALevelKeepsTheStoredRecordAndAWinAddsToIt) {
  struct Case {
    int storedLevel, levelAfter;  // winning level 2
  };
  // Winning level 2 opens level 3 but never lowers progress: a stored 5 stays 5, and a stored 2
  // becomes 3.
  for (const Case& c : {Case{5, 5}, Case{2, 3}}) {
    SCOPED_TRACE(c.storedLevel);
    GameWorld g(storedRecord(R"({"FirstTime":false,"Level":)" + std::to_string(c.storedLevel) +
                             R"(,"Coins":12345,"Cars":[{"unlocked":true},{"unlocked":true},{"unlocked":true}]})"));
    GameManager::Instance().choose({2, 0});  // as --level 2 leaves it: no menu has run
    // Loads the gameplay scene directly, so the stored record has to be read without a menu having
    // done it first.
    ASSERT_TRUE(g.world.loadSceneNow("Gameplay"));
    g.step(0.6f);
    EXPECT_EQ(SaveData::Instance().Coins, 12345) << "the stored record, not a fresh one";
    auto& objectives = g.controller().level()->Objectives;
    g.driveInto(*objectives[0].FinishPoint);
    g.driveInto(*objectives[1].FinishPoint);
    g.holdStill(3.2f);
    g.step(2.1f);
    // Here tempTimeBonus holds the whole payment of the win, not only its time part: the stored
    // coins must be 12345 plus this value.
    int won = g.controller().tempTimeBonus;
    ASSERT_GT(won, 0);
    ASSERT_TRUE(g.stored("SaveData"));
    // The text is compared as an exact prefix, so the order of the keys counts as well as their
    // values.
    const std::string expected = R"({"FirstTime":false,"isRated":false,"RemoveAds":false,"UnlockCars":false,)"
                                 R"("UnlockLevels":false,"UnlockEverything":false,"Level":)" +
                                 std::to_string(c.levelAfter) + R"(,"Coins":)" + std::to_string(12345 + won) +
                                 R"(,"Cars":[{"unlocked":true},{"unlocked":true},{"unlocked":true}],)"
                                 R"("IsSoundOn":true,"hashOfSaveData":"",)";
    // The keys before the level records, as they were; then the records, with this win's stars.
    EXPECT_EQ(g.stored("SaveData")->substr(0, expected.size()), expected);
    EXPECT_NE(g.stored("SaveData")->find(R"("Version":2,"Levels":[)", expected.size()), std::string::npos);
    ASSERT_NE(SaveData::Instance().levelRecord(2), nullptr);
    EXPECT_GE(SaveData::Instance().levelRecord(2)->stars, 1);
    EXPECT_EQ(SaveData::Instance().levelRecord(1)->stars, 0) << "level 1 was not played";
  }
}

TEST_F(LevelPlay, RewardTiersTruncateThePercentageOfTimeLeft) {
  start(1);  // 90 seconds; tiers 50..100 pay 100, 1..49 pay 50
  QZ_GameController& gc = g_.controller();
  struct Case {
    float timeLeft;
    const char* line;  // the one tier line written, if any
  };
  // 44.99 of 90 seconds is 49.99 percent, cut to 49, so it falls into the lower tier. Half a
  // second is 0.56 percent, cut to 0, which no tier covers.
  for (const Case& c : {Case{45, "Reward # 0-> 100 Coins"}, Case{44.99f, "Reward # 0-> 50 Coins"},
                        Case{90, "Reward # 0-> 100 Coins"}, Case{1, "Reward # 0-> 50 Coins"}, Case{0.5f, nullptr}}) {
    gc.LevelTime = c.timeLeft;
    // A new capture for each row, compared as a whole list, makes an extra tier line fail as
    // surely as a wanting one.
    LogCapture log;
    gc.GiveRewards();
    EXPECT_EQ(log.texts(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.timeLeft;
    // The stored percentage keeps its fraction; only the tier test truncates.
    EXPECT_FLOAT_EQ(gc.TimePerct, c.timeLeft / 90.0f * 100.0f);
  }
}
