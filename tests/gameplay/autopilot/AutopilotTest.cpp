// The proof that every level can be won: the autopilot drives each playable
// car through each level's objectives with the player's controls alone, and
// must win within the level's clock. One test per level, so the levels run
// side by side; each prints its row of the time left per car.
#include <gtest/gtest.h>

#include <cstdio>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/autopilot/Autopilot.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "support/GameWorld.h"

using gametest::GameWorld;

namespace {

constexpr int kLevels = 12;
// A level without a clock still has to be won in reasonable time.
constexpr float kUnclockedSeconds = 60.0f;
constexpr float kFrame = 1.0f / 20;

struct Outcome {
  bool won = false, lost = false, clocked = true;
  float secondsLeft = 0, secondsTaken = 0;
  int plans = 0;
};

Outcome drive(int level, int car) {
  GameWorld g;
  g.startLevel(level, car);
  Autopilot* pilot = Autopilot::engage(g.world);
  EXPECT_NE(pilot, nullptr);
  QZ_GameController& c = g.controller();
  GameManager& gm = GameManager::Instance();
  float allowed = c.isTimerEnabled ? c.OriginalTime + 2.0f : kUnclockedSeconds;
  double start = engine::Time::clock().unscaledTime;
  // Long frames: the car drives in the same fixed physics steps as at any
  // frame rate, and the frame's own work (the interface) is paid less often.
  while (!gm.isLoose() && gm.Objectives > 0 && engine::Time::clock().unscaledTime - start < allowed)
    g.world.frame(kFrame);
  Outcome r;
  r.won = gm.Objectives <= 0 && !gm.isLoose();
  r.lost = gm.isLoose();
  r.secondsLeft = c.LevelTime;
  r.clocked = c.isTimerEnabled;
  r.secondsTaken = float(engine::Time::clock().unscaledTime - start);
  r.plans = pilot ? pilot->plansMade() : 0;
  return r;
}

}  // namespace

class AutopilotWins : public testing::TestWithParam<int> {};

TEST_P(AutopilotWins, EveryCarWinsTheLevelWithinItsClock) {
  const int level = GetParam();
  int cars = 0, playable = 0;
  {
    GameWorld g;
    g.startLevel(level, 0);
    cars = int(g.controller().playableCars.size());
    playable = g.controller().PlayableLevels;
  }
  ASSERT_GE(cars, 1);
  ASSERT_LE(playable, kLevels) << "a level beyond the ones this test drives";
  std::string row = "level " + std::to_string(level) + " |";
  for (int car = 0; car < cars; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    Outcome r = drive(level, car);
    char cell[96];
    if (r.won && !r.clocked)
      std::snprintf(cell, sizeof cell, " car %d: no clock (%.1f s, %d plans) |", car, r.secondsTaken, r.plans);
    else if (r.won)
      std::snprintf(cell, sizeof cell, " car %d: %3.0f s left (%.1f s, %d plans) |", car, r.secondsLeft, r.secondsTaken, r.plans);
    else
      std::snprintf(cell, sizeof cell, " car %d: %s after %.1f s |", car, r.lost ? "LOST" : "NOT DONE", r.secondsTaken);
    row += cell;
    EXPECT_TRUE(r.won) << "level " << level << " car " << car << (r.lost ? ": lost" : ": not done in time");
  }
  std::printf("%s\n", row.c_str());
}

INSTANTIATE_TEST_SUITE_P(Level, AutopilotWins, testing::Range(1, kLevels + 1),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });
