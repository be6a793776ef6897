// The first level's lessons come one at a time, each gone once done, never
// again once the level is won; Enter skips them.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/aids/FirstLevelLessons.h"
#include "localization/LocalizationText.h"
#include "persistence/SaveData.h"
#include "platform/core/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "support/GameWorld.h"

using engine::Input;
using engine::Key;
using gametest::GameWorld;

namespace {

const std::string kPrompt = "Canvas/HUD/Lessons/Prompt";

engine::CarController& lessonCar(GameWorld& g) { return *g.car().GetComponent<engine::CarController>(); }

// Holds `key` until `until` holds (false when `seconds` ran out).
bool holdKey(GameWorld& g, Key key, const GameWorld::Until& until, float seconds = 6.0f) {
  // The key is let go whether or not the goal was reached, and one more frame runs so the game
  // sees the release before the caller checks the prompt. Other keys the caller holds stay down.
  Input::setKey(key, true);
  bool reached = g.runUntil(until, seconds);
  Input::setKey(key, false);
  g.world.frame(GameWorld::kFrame);
  return reached;
}

// Stands the car still in a bay until it completes.
void parkIn(GameWorld& g, const engine::GameObject& bay) {
  // The count of open objectives drops when the bay completes, so a value below this one ends the
  // wait early; 4.5 seconds is only the upper limit.
  int before = GameManager::Instance().Objectives;
  glm::vec3 at = bay.transform().position();
  at.y = g.car().transform().position().y;
  // Takes over the bay's own rotation so the car lies along it, and keeps the car's height so it
  // is not sunk into the ground.
  g.car().transform().setPositionAndRotation(at, bay.transform().rotation());
  g.body().setVelocity(glm::vec3(0.0f));
  g.holdStill(4.5f, [before] { return GameManager::Instance().Objectives < before; });
}

FirstLevelLessons& lessons(GameWorld& g) { return *g.object("Canvas/HUD/Lessons").GetComponent<FirstLevelLessons>(); }

}  // namespace

TEST(FirstLevelLessons, EachPromptGoesOnceDoneAndNoneShowsAfterTheFirstWin) {
  // Lives outside the inner block so that the first world is gone before the second is built. Only
  // this stored save passes between them, which makes the last check one of persistence.
  std::optional<std::string> saved;
  {
  GameWorld g;
  g.startLevel(1, 0);
  g.step(0.7f);
  engine::GameObject& prompt = g.object(kPrompt);
  // Finds the text by path on each call and so keeps no pointer to a prompt object.
  auto promptKey = [&] { return g.object(kPrompt + "/Text").GetComponent<LocalizationText>()->key; };
  ASSERT_TRUE(prompt.activeSelf());
  EXPECT_EQ(promptKey(), "lesson.throttle");

  EXPECT_TRUE(holdKey(g, Key::UpArrow, [&] { return lessons(g).done(Lesson::Throttle); }));
  EXPECT_EQ(promptKey(), "lesson.steer");
  Input::setKey(Key::UpArrow, true);  // steering and braking are learnt rolling
  EXPECT_TRUE(holdKey(g, Key::LeftArrow, [&] { return lessons(g).done(Lesson::Steer); }, 2.0f));
  Input::setKey(Key::UpArrow, false);
  EXPECT_EQ(promptKey(), "lesson.brake");
  // The same key serves two lessons: while the car rolls it brakes, and held on from a stand it
  // reverses. The brake lesson therefore has to be finished while there is still speed from the
  // throttle.
  EXPECT_TRUE(holdKey(g, Key::DownArrow, [&] { return lessons(g).done(Lesson::Brake); }, 2.0f));
  EXPECT_EQ(promptKey(), "lesson.reverse");
  EXPECT_TRUE(holdKey(g, Key::DownArrow, [&] { return lessons(g).done(Lesson::Reverse); }));
  // Nothing to park in yet: the first objective is a gate.
  EXPECT_FALSE(prompt.activeSelf());

  const auto& objectives = g.controller().level()->Objectives;
  g.driveInto(*objectives[0].FinishPoint, 8.0f);
  g.world.frame(GameWorld::kFrame);
  EXPECT_TRUE(prompt.activeSelf());
  EXPECT_EQ(promptKey(), "lesson.park");
  parkIn(g, *objectives[1].FinishPoint);
  EXPECT_TRUE(lessons(g).done(Lesson::Park));
  EXPECT_FALSE(prompt.activeSelf()) << "the next bay needs no lesson";
  parkIn(g, *objectives[2].FinishPoint);
  // The win panel comes up only after GameWinDelay, so the step has to outlast it.
  g.step(g.controller().GameWinDelay + 0.5f);
  ASSERT_TRUE(g.object("Canvas/LevelComplete").activeSelf()) << "level 1 is won";

  // The same level again, in this run and in the next.
  g.click("Canvas/LevelComplete/Box/RetryButton");
  g.step(0.7f);
  ASSERT_EQ(g.controller().currentLevel, 1);
  EXPECT_FALSE(g.object(kPrompt).activeSelf());
  // Read after the retry, while this world and its store still exist.
  saved = g.stored(SaveData::kStoreKey);
  }
  ASSERT_TRUE(saved);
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
  Input::setKey(Key::Return, true);
  g.world.frame(GameWorld::kFrame);
  Input::setKey(Key::Return, false);
  // Driving past 10 km/h is what would normally work through the throttle lesson; after a skip it
  // must not bring up that prompt or the next.
  EXPECT_TRUE(holdKey(g, Key::UpArrow, [&] { return lessonCar(g).currentSpeed() > 10.0f; }));
  EXPECT_FALSE(g.object(kPrompt).activeSelf());
  // Lesson::Count, one past the real lessons, stands for no lesson being shown.
  EXPECT_EQ(lessons(g).shown(), Lesson::Count);
  Input::reset();
}

TEST(FirstLevelLessons, ARetryTeachesOnlyWhatIsLeftAndASkipHoldsForTheSession) {
  GameWorld g;
  g.startLevel(1, 0);
  g.step(0.7f);
  auto promptKey = [&] { return g.object(kPrompt + "/Text").GetComponent<LocalizationText>()->key; };
  // Forces a loss without driving, waits out the delay before the panel, retries, and steps on
  // until the prompt would be up again.
  auto loseAndRetry = [&] {
    GameManager::Instance().GameLoose(0);
    g.step(g.controller().GameLooseDelay + 0.5f);
    g.click("Canvas/LevelFailed/Box/RetryButton");
    g.step(0.7f);
  };
  // Only the throttle is learnt before the first loss, so the retry has to open with steering,
  // neither starting over nor dropping the rest.
  EXPECT_TRUE(holdKey(g, Key::UpArrow, [&] { return lessons(g).done(Lesson::Throttle); }));
  loseAndRetry();
  ASSERT_TRUE(g.object(kPrompt).activeSelf());
  EXPECT_EQ(promptKey(), "lesson.steer") << "the throttle was learnt before the retry";

  // One frame with Enter down is enough for the skip. The second loss then shows that it outlasts
  // a retry, although steering was never done.
  Input::setKey(Key::Return, true);
  g.world.frame(GameWorld::kFrame);
  Input::setKey(Key::Return, false);
  loseAndRetry();
  EXPECT_FALSE(g.object(kPrompt).activeSelf()) << "skipped for the session";
  Input::reset();
}
