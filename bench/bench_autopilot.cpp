// The autopilot's costs: the whole route through a level planned at once (what
// the hint button waits for, off the main thread), and one headless run of the
// autopilot winning a level (what each car of the autopilot suite costs).
#include <benchmark/benchmark.h>

#include "HeadlessLevel.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/autopilot/Autopilot.h"

namespace {

using benchsupport::kFrame;

// Set up and the car handed over.
struct Level : benchsupport::HeadlessLevel {
  explicit Level(int number) : HeadlessLevel(number, 0.7f) {}
};

void BM_WholeRoute(benchmark::State& state) {
  Level level(int(state.range(0)));
  auto view = autopilot::readLevel();
  if (!view) {
    state.SkipWithError("the level did not set up");
    return;
  }
  size_t points = 0;
  for (auto _ : state) {
    auto route = autopilot::wholeRoute(*view);
    points = route.size();
    benchmark::DoNotOptimize(route.data());
  }
  state.counters["metres"] = double(points) * autopilot::kPathSpacing;
}
BENCHMARK(BM_WholeRoute)->DenseRange(1, 12)->Unit(benchmark::kMillisecond);

void BM_AutopilotWinsLevel(benchmark::State& state) {
  double gameSeconds = 0;
  for (auto _ : state) {
    Level level(int(state.range(0)));
    Autopilot::engage(level.world);
    GameManager& gm = GameManager::Instance();
    int frames = 0;
    while (!gm.isLoose() && gm.Objectives > 0 && frames < 60 * 90) {
      level.world.frame(kFrame);
      ++frames;
    }
    if (gm.isLoose() || gm.Objectives > 0) state.SkipWithError("the autopilot did not win");
    gameSeconds = frames * double(kFrame);
  }
  state.counters["game_s"] = gameSeconds;
}
BENCHMARK(BM_AutopilotWinsLevel)->DenseRange(1, 12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
