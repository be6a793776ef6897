// The newcomer model shows a person is likely to win each level: 40 seeded
// runs per level with the first car, keys only, late and imprecise. Levels
// 1-3 are won in at least 90 % of runs, every level in at least 60 %, and on
// timed levels the median run keeps a quarter of the clock. One test per
// level, so they run side by side; each prints its row of the table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/autopilot/Newcomer.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/vehicle/CarController.h"
#include "support/GameWorld.h"
#include "support/ProgramRun.h"

using gametest::GameWorld;

namespace {

constexpr int kNewcomerLevels = 12, kRuns = 40;
constexpr float kNewcomerUnclockedSeconds = 120.0f;  // a level without a clock still ends
constexpr float kNewcomerFrame = 1.0f / 20;

struct NewcomerRun {
  bool won = false, clocked = true;
  float secondsLeft = 0, clockSeconds = 0;
};

// `keys`: when given, the steer and throttle keys held, a pair per physics step.
NewcomerRun driveNewcomer(int level, unsigned seed, std::vector<float>* keys = nullptr) {
  GameWorld g;
  g.startLevel(level, 0);
  Newcomer* newcomer = Newcomer::engage(g.world, seed);
  EXPECT_NE(newcomer, nullptr);
  QZ_GameController& c = g.controller();
  GameManager& gm = GameManager::Instance();
  float allowed = c.isTimerEnabled ? c.OriginalTime + 2.0f : kNewcomerUnclockedSeconds;
  double start = engine::Time::clock().unscaledTime;
  const float frame = keys ? engine::Time::fixedDeltaTime() : kNewcomerFrame;
  while (!gm.isLoose() && gm.Objectives > 0 && engine::Time::clock().unscaledTime - start < allowed) {
    g.world.frame(frame);
    if (keys && newcomer) keys->push_back(newcomer->keys().steer), keys->push_back(newcomer->keys().throttle);
  }
  return {gm.Objectives <= 0 && !gm.isLoose(), c.isTimerEnabled, c.LevelTime, c.OriginalTime};
}

float medianOf(std::vector<float> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

class NewcomerWins : public testing::TestWithParam<int> {};

TEST_P(NewcomerWins, MostRunsWinTheLevelWithTimeToSpare) {
  const int level = GetParam();
  int wins = 0;
  bool clocked = true;
  float clock = 0;
  std::vector<float> left;
  for (unsigned seed = 1; seed <= kRuns; ++seed) {
    NewcomerRun r = driveNewcomer(level, seed);
    wins += r.won;
    clocked = r.clocked, clock = r.clockSeconds;
    if (r.won) left.push_back(r.secondsLeft);
  }
  float rate = float(wins) / kRuns, medianLeft = medianOf(left);
  if (clocked)
    std::printf("newcomer level %2d: won %2d of %d (%3.0f %%), median %5.1f s of %3.0f s left (%3.0f %%)\n", level, wins,
                kRuns, rate * 100, medianLeft, clock, clock > 0 ? medianLeft / clock * 100 : 0.0f);
  else
    std::printf("newcomer level %2d: won %2d of %d (%3.0f %%), no clock\n", level, wins, kRuns, rate * 100);
  EXPECT_GE(rate, level <= 3 ? 0.9f : 0.6f);
  if (clocked) {
    EXPECT_GE(medianLeft, 0.25f * clock) << "the median winning run keeps a quarter of the clock";
  }
}

INSTANTIATE_TEST_SUITE_P(Level, NewcomerWins, testing::Range(1, kNewcomerLevels + 1),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

// It drives as a person at a keyboard: each key fully on or off, changed only
// on whole 100 ms steps; runs with different seeds go differently, the same
// seed the same way.
TEST(Newcomer, PressesWholeKeysInWholeStepsAndMisjudgesBySeed) {
  std::vector<float> a, b, other;
  driveNewcomer(1, 7, &a);
  driveNewcomer(1, 7, &b);
  driveNewcomer(1, 8, &other);
  ASSERT_GT(a.size(), 200u);
  EXPECT_EQ(a, b) << "the same seed drives the same run";
  EXPECT_NE(a, other) << "another seed misjudges differently";
  for (float k : a) ASSERT_TRUE(k == -1 || k == 0 || k == 1) << k;
  // Between the first change of keys and the last, every hold lasts a whole number of 100 ms steps.
  const size_t stepsPerKey = size_t(std::lround(Newcomer::kKeyStep / engine::Time::fixedDeltaTime()));
  std::vector<size_t> changes;
  for (size_t i = 2; i < a.size(); i += 2)
    if (a[i] != a[i - 2] || a[i + 1] != a[i - 1]) changes.push_back(i / 2);
  ASSERT_GT(changes.size(), 10u);
  for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ((changes[i] - changes[0]) % stepsPerKey, 0u) << i;
}

// From the command line, like the autopilot: one line of how the run went,
// the same for the same seed, and nothing of the player's stored.
TEST(Newcomer, TheProgramDrivesALevelPrintsOneLineAndStoresNothing) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("carpark_newcomer_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The lines of the run's report (the log goes along on stderr).
  auto reportOf = [&](const std::string& arguments) {
    auto [output, code] = gametest::runProgram("--data-dir " + dir.string() + " " + arguments);
    std::vector<std::string> lines;
    for (size_t at = 0; (at = output.find("newcomer: ", at)) != std::string::npos; at = output.find('\n', at))
      lines.push_back(output.substr(at, output.find('\n', at) - at));
    return std::make_pair(lines, code);
  };
  auto [first, code] = reportOf("--level 1 --car 0 --newcomer 5");
  EXPECT_EQ(code, 0);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].rfind("newcomer: level 1, car 0: won after ", 0), 0u) << first[0];
  EXPECT_EQ(first[0].substr(first[0].size() - 7), " s left") << first[0];
  EXPECT_EQ(reportOf("--level 1 --car 0 --newcomer 5").first, first) << "the same seed, the same run";
  EXPECT_TRUE(engine::SqlitePrefStore((dir / "prefs.db").string()).loadAll().empty()) << "nothing stored";
  EXPECT_EQ(reportOf("--newcomer seven").second, 1) << "a seed must be a number";
  fs::remove_all(dir);
}
