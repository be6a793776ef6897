// Laying out the levels from their files as the gameplay scene is read: every
// level file of assets/levels/ read, checked and expanded into the scene's
// objects and the controller's records. The budget is 20 ms for all of them.
#include <benchmark/benchmark.h>

#include "app/GameRegistration.h"
#include "gameplay/LevelFile.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/data/SceneFile.h"

namespace {

level_file::Json gameplayObjects() {
  auto file = engine::Resources::locateAsset("scenes/Gameplay.json");
  return level_file::Json::parse(*engine::Resources::readFile(*file))["objects"];
}

void BM_ExpandAllLevelFiles(benchmark::State& state) {
  engine::Log::setEchoToStderr(false);
  const level_file::Json scene = gameplayObjects();
  level_file::assetContext();  // the text table and the cars are read once per run of the game
  size_t levels = 0;
  for (auto _ : state) {
    level_file::Json objects = scene;
    level_file::expandIntoScene(objects);
    levels = objects.size() - scene.size();
    benchmark::DoNotOptimize(objects);
  }
  state.counters["levels"] = double(levels);
}
BENCHMARK(BM_ExpandAllLevelFiles)->Unit(benchmark::kMillisecond);

// The whole read of the gameplay scene with its levels: file, expanders, prefabs.
void BM_PrepareGameplayScene(benchmark::State& state) {
  engine::Log::setEchoToStderr(false);
  registerGameComponents();
  engine::JsonSceneSource source;
  for (auto _ : state) benchmark::DoNotOptimize(source.prepare("Gameplay"));
}
BENCHMARK(BM_PrepareGameplayScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
