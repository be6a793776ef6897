// Loading and tearing down a scene of n objects (1,000 and 10,000): 100 roots
// with children, each object with a mesh and a box collider, every tenth a
// kinematic body, so the world, the renderer and the physics world all take
// part. Both should grow in proportion to n: the per-object time stays flat.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Registration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"

namespace {

namespace fs = std::filesystem;

// Writes scenes/Big<n>.json and scenes/Empty.json under a temporary folder.
std::string writeScenes(int n) {
  fs::path root = fs::temp_directory_path() / ("carpark-bench-scene-" + std::to_string(n));
  fs::create_directories(root / "scenes");
  std::ofstream(root / "scenes" / "index.json") << R"({"scenes": ["Empty", "Big"]})";
  std::ofstream(root / "scenes" / "Empty.json") << R"({"objects": []})";
  std::ofstream big(root / "scenes" / "Big.json");
  const int roots = 100, perRoot = n / roots;
  big << "{\"objects\": [";
  for (int r = 0; r < roots; ++r) {
    big << (r ? "," : "") << "{\"name\": \"root" << r << "\", \"children\": [";
    for (int c = 0; c < perRoot - 1; ++c) {
      big << (c ? "," : "") << "{\"name\": \"o" << r << "_" << c << "\", \"position\": [" << c << ", 0, " << r
          << "], \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"cube\"},"
          << "{\"type\": \"BoxCollider\", \"size\": [1, 1, 1]}";
      if (c % 10 == 0) big << ",{\"type\": \"Rigidbody\", \"isKinematic\": true}";
      big << "]}";
    }
    big << "]}";
  }
  big << "]}";
  return root.string();
}

struct SceneBench {
  explicit SceneBench(int n) {
    static bool registered = false;
    if (!registered) engine::registerPlatformComponents();
    registered = true;
    saved = engine::Resources::assetRoots();
    engine::Resources::setAssetRoots({writeScenes(n)});
    world.setSceneSource(std::make_unique<engine::JsonSceneSource>());
    world.loadSceneNow("Empty");
  }
  ~SceneBench() { engine::Resources::setAssetRoots(saved); }
  std::vector<std::string> saved;
  engine::World world;
};

void SceneLoad(benchmark::State& state) {
  SceneBench b(int(state.range(0)));
  for (auto _ : state) {
    if (!b.world.loadSceneNow("Big")) state.SkipWithError("the scene did not load");
    state.PauseTiming();
    b.world.loadSceneNow("Empty");
    state.ResumeTiming();
  }
  state.counters["objects"] = double(state.range(0));
  state.counters["us/object"] = benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SceneLoad)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

void SceneTeardown(benchmark::State& state) {
  SceneBench b(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    b.world.loadSceneNow("Big");
    b.world.frame(1.0f / 60);  // started, stepped and drawn once, as a played scene
    state.ResumeTiming();
    b.world.loadSceneNow("Empty");
  }
  state.counters["objects"] = double(state.range(0));
  state.counters["us/object"] = benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SceneTeardown)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
