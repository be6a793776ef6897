// Laying out the levels from their files as the gameplay scene is read: every
// level file of assets/levels/ read, checked and expanded into the scene's
// objects and the controller's records. The budget is 20 ms for all of them.
#include <benchmark/benchmark.h>

#include "app/GameRegistration.h"
#include "gameplay/GameManager.h"
#include "gameplay/levels/LevelCatalogue.h"
#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"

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

// From the load of the gameplay scene to the end of its first frame, headless,
// with the heaviest level chosen (the most pieces): the budget is 150 ms.
void BM_GameplayLoadToFirstFrame(benchmark::State& state) {
  engine::Log::setEchoToStderr(false);
  registerGameComponents();
  engine::PlayerPrefs::open(std::make_unique<engine::MemoryPrefStore>());
  GameManager::resetSession();
  GameManager::Instance().Initialized = true;
  GameManager::Instance().choose({int(state.range(0)), 0});
  SaveData::installFresh();
  for (auto _ : state) {
    auto world = std::make_unique<engine::World>();
    world->setSceneSource(std::make_unique<engine::JsonSceneSource>());
    world->loadSceneNow("Gameplay");
    world->frame(1.0f / 60);
    state.PauseTiming();  // the world's teardown is not part of the load
    world.reset();
    state.ResumeTiming();
  }
  engine::PlayerPrefs::close();
  SaveData::clearInstance();
  GameManager::resetSession();
}
BENCHMARK(BM_GameplayLoadToFirstFrame)->Arg(1)->Arg(11)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
