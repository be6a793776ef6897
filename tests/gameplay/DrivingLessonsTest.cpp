// What the HUD tells a driver: the dial reads the car's speed and gear as it
// drives forward, stands and backs up; and the first level's lessons come
// one at a time, each gone once done, never again once the level is won.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/aids/DriveReadout.h"
#include "gameplay/aids/FirstLevelLessons.h"
#include "localization/LocalizationText.h"
#include "persistence/SaveData.h"
#include "platform/core/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarController.h"
#include "support/GameWorld.h"

using engine::Input;
using engine::Key;
using gametest::GameWorld;

namespace {

const std::string kDial = "Canvas/HUD/DriveReadout";
const std::string kPrompt = "Canvas/HUD/Lessons/Prompt";

const std::string& shown(GameWorld& g, const std::string& path) { return g.object(path).GetComponent<engine::Text>()->text; }

engine::CarController& drive(GameWorld& g) { return *g.car().GetComponent<engine::CarController>(); }

// Holds `key` until `until` holds (false when `seconds` ran out).
bool holdKey(GameWorld& g, Key key, const GameWorld::Until& until, float seconds = 6.0f) {
  // The key stays down for the whole run and is released whether or not the condition came true.
  // The extra frame lets the game see the release, and gives the HUD a frame to catch up before
  // the caller reads it.
  Input::setKey(key, true);
  bool reached = g.runUntil(until, seconds);
  Input::setKey(key, false);
  g.world.frame(GameWorld::kFrame);
  return reached;
}

// Stands the car still in a bay until it completes.
void parkIn(GameWorld& g, const engine::GameObject& bay) {
  // Completion is seen as a drop in the objectives left, so the count is taken before the car is
  // moved.
  int before = GameManager::Instance().Objectives;
  glm::vec3 at = bay.transform().position();
  // The bay gives the place and the heading, but the car keeps its own height, so it is neither
  // sunk into the road nor dropped onto it.
  at.y = g.car().transform().position().y;
  g.car().transform().setPositionAndRotation(at, bay.transform().rotation());
  // Speed left from driving would carry the car out of the bay, so it is cleared before the car is
  // held still.
  g.body().setVelocity(glm::vec3(0.0f));
  // Waits at most 4.5 seconds and reports nothing on a timeout; the caller's own checks show
  // whether the bay completed.
  g.holdStill(4.5f, [before] { return GameManager::Instance().Objectives < before; });
}

FirstLevelLessons& lessons(GameWorld& g) { return *g.object("Canvas/HUD/Lessons").GetComponent<FirstLevelLessons>(); }

}  // namespace

TEST(DriveReadout, ReadsSpeedAndGearDrivingForwardStandingAndReversing) {
  GameWorld g;
  g.startLevel(2, 0);
  g.step(0.7f);
  EXPECT_EQ(shown(g, kDial + "/Gear"), "N");
  EXPECT_EQ(shown(g, kDial + "/Speed"), "0");

  struct Phase {
    const char* what;
    Key key;
    std::function<bool(float kmh)> until;
    const char* gear;
  };
  const Phase phases[] = {
      {"forward", Key::UpArrow, [](float v) { return v > 15.0f; }, "D"},
      {"braked to a stand", Key::Space, [](float v) { return std::abs(v) < 0.3f; }, "N"},
      {"reversing", Key::DownArrow, [](float v) { return v < -6.0f; }, "R"},
  };
  // The phases share one car and build on each other: braking needs the speed from the first, and
  // reversing starts from the stand left by the second.
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.what);
    Input::setKey(p.key, true);
    // The run stops when the speed passes the phase's limit, and the key is still held while the
    // dial is read. No frame runs in between, so the dial and currentSpeed() describe the same
    // moment.
    ASSERT_TRUE(g.runUntil([&] { return p.until(drive(g).currentSpeed()); }, 8.0f));
    float kmh = drive(g).currentSpeed();
    EXPECT_EQ(shown(g, kDial + "/Gear"), p.gear);
    // The dial says how fast, the gear which way: never a minus sign.
    EXPECT_EQ(shown(g, kDial + "/Speed"), std::to_string(drive_readout::shownSpeed(kmh)));
    // Forward ends above 15 and reverse below -6, so the dial must show at least 6 in both; a dial
    // stuck at 0 would fail here.
    if (std::string(p.gear) != "N") {
      EXPECT_GE(std::stoi(shown(g, kDial + "/Speed")), 6);
    }
    Input::setKey(p.key, false);
  }
  Input::reset();
  // Speeds just under 1 in either direction count as standing, so the gear does not flicker while
  // the car settles.
  EXPECT_EQ(drive_readout::gearFor(0.9f), Gear::Neutral);
  EXPECT_EQ(drive_readout::gearFor(-0.9f), Gear::Neutral);
  EXPECT_EQ(drive_readout::shownSpeed(-0.4f), 0);
}

TEST(FirstLevelLessons, EachPromptGoesOnceDoneAndNoneShowsAfterTheFirstWin) {
  // Declared outside the block so that the stored record outlives the first world and can seed the
  // second.
  std::optional<std::string> saved;
  {
  GameWorld g;
  g.startLevel(1, 0);
  g.step(0.7f);
  engine::GameObject& prompt = g.object(kPrompt);
  // Looks the text up at each call and compares its localization key, so the checks do not depend
  // on the language shown.
  auto promptKey = [&] { return g.object(kPrompt + "/Text").GetComponent<LocalizationText>()->key; };
  ASSERT_TRUE(prompt.activeSelf());
  EXPECT_EQ(promptKey(), "lesson.throttle");

  EXPECT_TRUE(holdKey(g, Key::UpArrow, [&] { return lessons(g).done(Lesson::Throttle); }));
  EXPECT_EQ(promptKey(), "lesson.steer");
  // Held across the next call, which presses and releases only the left arrow, so the car keeps
  // rolling while it steers.
  Input::setKey(Key::UpArrow, true);  // steering and braking are learnt rolling
  EXPECT_TRUE(holdKey(g, Key::LeftArrow, [&] { return lessons(g).done(Lesson::Steer); }, 2.0f));
  Input::setKey(Key::UpArrow, false);
  EXPECT_EQ(promptKey(), "lesson.brake");
  // The same key serves two lessons: pressed while rolling it completes the brake lesson, and held
  // again in the next call it completes reverse.
  EXPECT_TRUE(holdKey(g, Key::DownArrow, [&] { return lessons(g).done(Lesson::Brake); }, 2.0f));
  EXPECT_EQ(promptKey(), "lesson.reverse");
  EXPECT_TRUE(holdKey(g, Key::DownArrow, [&] { return lessons(g).done(Lesson::Reverse); }));
  // Nothing to park in yet: the first objective is a gate.
  EXPECT_FALSE(prompt.activeSelf());

  const auto& objectives = g.controller().level()->Objectives;
  // The first objective is driven through, not parked in. Reaching it makes a bay the current
  // objective, which brings up the parking prompt after one more frame.
  g.driveInto(*objectives[0].FinishPoint, 8.0f);
  g.world.frame(GameWorld::kFrame);
  EXPECT_TRUE(prompt.activeSelf());
  EXPECT_EQ(promptKey(), "lesson.park");
  parkIn(g, *objectives[1].FinishPoint);
  EXPECT_TRUE(lessons(g).done(Lesson::Park));
  EXPECT_FALSE(prompt.activeSelf()) << "the next bay needs no lesson";
  parkIn(g, *objectives[2].FinishPoint);
  // The win panel comes only after the controller's delay, so the wait is that delay plus a margin
  // of half a second.
  g.step(g.controller().GameWinDelay + 0.5f);
  ASSERT_TRUE(g.object("Canvas/LevelComplete").activeSelf()) << "level 1 is won";

  // The same level again, in this run and in the next.
  g.click("Canvas/LevelComplete/Box/RetryButton");
  g.step(0.7f);
  ASSERT_EQ(g.controller().currentLevel, 1);
  EXPECT_FALSE(g.object(kPrompt).activeSelf());
  // Copied while the first world is still open.
  saved = g.stored(SaveData::kStoreKey);
  }
  ASSERT_TRUE(saved);
  // Only the save record is carried over, so a hidden prompt here shows that the win is remembered
  // in the record and not in the running session.
  GameWorld next({{SaveData::kStoreKey, engine::PrefValue(*saved)}});
  next.startLevel(1, 0);
  next.step(0.7f);
  EXPECT_FALSE(next.object(kPrompt).activeSelf());
}

TEST(FirstLevelLessons, EnterSkipsThemAll) {
  GameWorld g;
  g.startLevel(1, 0);
  g.step(0.7f);
  ASSERT_TRUE(g.object(kPrompt).activeSelf());
  // One frame with the key down is enough to skip the lessons.
  Input::setKey(Key::Return, true);
  g.world.frame(GameWorld::kFrame);
  Input::setKey(Key::Return, false);
  // Driving off would otherwise be the throttle lesson; reaching a speed of 10 shows that the car
  // still answers and that no prompt returns.
  EXPECT_TRUE(holdKey(g, Key::UpArrow, [&] { return drive(g).currentSpeed() > 10.0f; }));
  EXPECT_FALSE(g.object(kPrompt).activeSelf());
  // Count stands for no lesson being shown.
  EXPECT_EQ(lessons(g).shown(), Lesson::Count);
  Input::reset();
}

