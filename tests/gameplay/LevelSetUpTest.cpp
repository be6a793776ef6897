/*
 * Starts levels through GameWorld and checks what the game has set up by then: the level object,
 * the car, the instruction, the clock and the panels. One test looks straight after the start, the
 * next steps past the short wait until the player gets the car. Another clicks the control switch
 * and compares the input mode with the session flags in GameManager, and the last asks for a level
 * and a car beyond the scene's range. GameManager and the control mode are reached statically
 * rather than through the world, so each test starts its level before it reads them.
 */
#include <gtest/gtest.h>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarController.h"
#include "support/GameWorld.h"

using gametest::GameWorld;

namespace {
engine::Text& textAt(const GameWorld& g, const std::string& path) { return *g.object(path).GetComponent<engine::Text>(); }
}  // namespace

TEST(LevelSetUp, LaysOutTheChosenLevelOnly) {
  struct Case {
    int level;
    bool timed;
    float time;
    const char* firstInstruction;
  };
  for (const Case& c : {Case{1, true, 90, "Drive through the red gate ahead."},
                        Case{2, false, 60, "Weave past the barriers and through the gate.\nNo clock: take your time."},
                        Case{3, true, 60,
                             "Stay on the road: the wet concrete either side ruins the car.\nDrive through the gate."}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    GameWorld g({{"lang", engine::PrefValue(std::string("en"))}});  // instructions in English
    // Car index 1 is the sports car, which is why the checks below want Car_Sports in play and the
    // sedan and muscle car inactive.
    g.startLevel(c.level, 1);
    QZ_GameController& gc = g.controller();
    for (int n = 1; n <= 3; ++n) {
      // True for one n in each case: with level 2 chosen, Level_2 must be found while Level_1 and
      // Level_3 must come back null.
      bool kept = n == c.level;
      EXPECT_EQ(g.world.find("Level_" + std::to_string(n)) != nullptr, kept) << "level object " << n;
    }
    EXPECT_EQ(gc.FinishCount, 1);
    EXPECT_EQ(GameManager::Instance().Objectives, int(gc.level()->Objectives.size()));
    EXPECT_EQ(gc.ObjectivesLeft, GameManager::Instance().Objectives);
    const auto& objectives = gc.level()->Objectives;
    // The finish points form a chain: at the start only index 0 is active, and the rest wait for
    // their turn.
    for (size_t i = 0; i < objectives.size(); ++i)
      EXPECT_EQ(objectives[i].FinishPoint->activeSelf(), i == 0) << "objective " << i;
    EXPECT_EQ(textAt(g, "Canvas/HUD/InstructionText").text, c.firstInstruction);
    EXPECT_EQ(gc.isTimerEnabled, c.timed);
    EXPECT_EQ(g.object("Canvas/HUD/Timer").activeSelf(), c.timed);
    EXPECT_FLOAT_EQ(gc.OriginalTime, c.time);
    // A timed level has already lost one second here, so 90 reads 89, while the untimed level 2
    // stays at its full 60.
    EXPECT_FLOAT_EQ(gc.LevelTime, c.timed ? c.time - 1 : c.time) << "the first tick comes at once";
    glm::vec3 spawn = g.object("Level_" + std::to_string(c.level) + "/Spawn").transform().position();
    EXPECT_NEAR(g.car().transform().position().x, spawn.x, 0.05);
    EXPECT_NEAR(g.car().transform().position().z, spawn.z, 0.05);
    EXPECT_EQ(g.car().name(), "Car_Sports");
    EXPECT_FALSE(g.object("Car_Sedan").activeSelf());
    EXPECT_FALSE(g.object("Car_Muscle").activeSelf());
    for (const char* panel : {"LevelComplete", "LevelFailed", "GameExit", "LoadingScreen", "PauseMenu"})
      EXPECT_FALSE(g.object(std::string("Canvas/") + panel).activeSelf()) << panel;
  }
}

TEST(LevelSetUp, HandsTheCarOverShortlyAfterTheStartWithItsSteeringPicture) {
  struct Case {
    int car;
    const char* picture;
  };
  for (const Case& c : {Case{0, "UI/steering_sedan"}, Case{1, "UI/steering_sports"}, Case{2, "UI/steering_muscle"}}) {
    // Each car gets its own world, so a picture left by the previous car cannot satisfy the check.
    GameWorld g;
    g.startLevel(2, c.car);
    auto* engine = g.car().GetComponent<engine::CarController>();
    EXPECT_FALSE(g.object("Canvas/Controls").activeSelf());
    EXPECT_FALSE(engine->engineRunning());
    // Longer than the handover wait: controls and engine are off before this step and on after it.
    g.step(0.6f);
    EXPECT_TRUE(g.object("Canvas/Controls").activeSelf());
    EXPECT_TRUE(g.object("CarCamera").activeSelf());
    EXPECT_TRUE(engine->engineRunning());
    auto* wheel = g.object("Canvas/Controls/Wheel/SteeringWheel").GetComponent<engine::Image>();
    // Must stop the test on a missing sprite, because the next check dereferences it.
    ASSERT_TRUE(wheel->sprite);
    EXPECT_EQ(wheel->sprite->path, c.picture) << g.car().name();
  }
}

TEST(LevelSetUp, ControlSwitchAlternatesAndTheSessionFollows) {
  GameWorld g;
  g.startLevel(2);
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(engine::MobileControls::mode(), engine::MobileControls::kButtons);
  g.click("Canvas/HUD/ControlSwitch");
  EXPECT_EQ(engine::MobileControls::mode(), engine::MobileControls::kSteeringWheel);
  EXPECT_TRUE(gm.steeringControl);
  EXPECT_FALSE(gm.arrowControl);
  g.click("Canvas/HUD/ControlSwitch");
  EXPECT_EQ(engine::MobileControls::mode(), engine::MobileControls::kButtons);
  EXPECT_FALSE(gm.steeringControl);
  EXPECT_TRUE(gm.arrowControl);
}

TEST(LevelSetUp, ALevelOrCarTheSceneLacksFallsBackWithAnError) {
  // Created before the world so that it is already listening when startLevel reports the missing
  // level.
  engine::LogCapture log;
  GameWorld g;
  // Both numbers are too high and each falls back to the last one there is: level 13 becomes 12,
  // car 9 becomes the van.
  g.startLevel(13, 9);
  EXPECT_EQ(g.controller().currentLevel, 12);
  EXPECT_EQ(g.car().name(), "Car_Van") << "the last car";
  EXPECT_TRUE(log.contains("Level 13 is not in this scene (it has 12 levels); level 12 is played instead"));
}
