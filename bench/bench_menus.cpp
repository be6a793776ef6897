// The menu scenes in a 1280x720 window (BENCH_WINDOW=WxH for another size; headless where there is no display).
//   BM_MenuSceneSwitch  switching between them as a player does (main menu,
//                       level selection, car selection and back): the old
//                       scene torn down, the new one read, built, woken,
//                       started and drawn once, GL uploads included
//   BM_MenuFrame        a steady frame of one scene, after its first frames;
//                       p50_ms and p99_ms are the frame times' percentiles
// Under Xvfb the GL is Mesa's software renderer: set LP_NUM_THREADS for its
// raster threads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "app/GameRegistration.h"
#include "gameplay/GameManager.h"
#include "host/HostSettings.h"
#include "persistence/SaveData.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Renderer.h"

namespace {

constexpr float kFrame = 1.0f / 60;
const char* const kMenus[] = {"MainMenu", "LevelSelection", "PlayerSelection", "LevelSelection"};

// The game's components registered once, the log kept off stderr, and a
// window without vsync; none where there is no display (the run is headless).
std::unique_ptr<engine::SdlBackend> setUpGameWindow() {
  static bool registered = false;
  if (!registered) registerGameComponents();
  registered = true;
  return bench::openWindowAsAsked();
}

void BM_MenuSceneSwitch(benchmark::State& state) {
  auto window = setUpGameWindow();
  state.SetLabel(window ? "windowed" : "headless");
  engine::PlayerPrefs::open(std::make_unique<engine::MemoryPrefStore>());
  GameManager::resetSession();
  GameManager::Instance().Initialized = true;
  {
    engine::World world;
    world.setSceneSource(std::make_unique<engine::JsonSceneSource>());
    if (window) world.system<engine::Renderer>();
    auto show = [&](const char* scene) {
      world.loadSceneNow(scene);
      if (window) window->pumpEvents();
      world.frame(kFrame);
      if (window) window->present();
    };
    for (const char* scene : kMenus) show(scene);  // pictures and shaders loaded once, as in a session
    size_t next = 0;
    for (auto _ : state) show(kMenus[next++ % std::size(kMenus)]);
  }
  engine::PlayerPrefs::close();
  SaveData::clearInstance();
  GameManager::resetSession();
}
BENCHMARK(BM_MenuSceneSwitch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

const char* const kFrameScenes[] = {"health", "SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection"};

void BM_MenuFrame(benchmark::State& state) {
  auto window = setUpGameWindow();
  const char* scene = kFrameScenes[state.range(0)];
  // The advisory shows on a store channel; on the test bridge's it moves on at once.
  HostSettings::overrides() = {};
  if (std::string(scene) == "health") {
    HostSettings::overrides().testMode = false;
    HostSettings::overrides().channel = "xiaomi";
  }
  state.SetLabel(std::string(scene) + (window ? " windowed" : " headless"));
  engine::PlayerPrefs::open(std::make_unique<engine::MemoryPrefStore>());
  GameManager::resetSession();
  GameManager::Instance().Initialized = true;
  std::vector<double> frames;
  {
    engine::World world;
    world.setSceneSource(std::make_unique<engine::JsonSceneSource>());
    if (window) world.system<engine::Renderer>();
    world.loadSceneNow(scene);
    auto frame = [&] {
      if (window) window->pumpEvents();
      world.frame(kFrame);
      if (window) window->present();
    };
    // Both measured and warm-up frames fit in the advisory's and the splash's
    // timed waits (3 and 2.5 seconds of frames).
    for (int i = 0; i < 20; ++i) frame();
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      frame();
      frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (world.activeScene().name != scene) state.SkipWithError("the scene moved on while measured");
  }
  engine::PlayerPrefs::close();
  SaveData::clearInstance();
  GameManager::resetSession();
  HostSettings::overrides() = {};
  state.counters["p50_ms"] = bench::percentile(frames, 50);
  state.counters["p99_ms"] = bench::percentile(frames, 99);
}
BENCHMARK(BM_MenuFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
