// The prize wheel.
//   BM_WheelFrameSpinning / BM_WheelFrameIdle: one headless frame of a world
//     holding only a canvas and the wheel prefab, the disc turning (a spin that
//     never runs out) or standing; the difference is what a spinning wheel
//     costs a frame in game code (the spin step, the clock's tick and label,
//     the label pulse, the pulsing buttons, the badge's animator). Budget:
//     <= 20 us a frame for the spin.
//   BM_MainMenuWheelWindowed/1: whole frames of the real main menu at 1280x720 (or BENCH_WINDOW)
//     in a window with the wheel opened and spinning (/0: the menu with only
//     the badge turning, for comparison). Budget on Mesa's software
//     renderer with 2 threads: p99 <= 16.7 ms.
//   taskset -c 0,1 env LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_wheel
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/GameRegistration.h"
#include "gameplay/GameManager.h"
#include "persistence/SaveData.h"
#include "BenchSupport.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Widgets.h"
#include "rewards/RotatingSpin.h"

namespace {

using namespace engine;

void registerOnce() {
  static bool done = false;
  if (!done) registerGameComponents();
  done = true;
}

RotatingSpin* spinForever(GameObject& wheel) {
  auto* spin = wheel.GetComponent<RotatingSpin>();
  spin->minTime = spin->maxTime = 1e9f;  // the clock never runs out: every frame is a turning step
  spin->acceleration = 0;
  spin->currentSpeed = 400;
  spin->MakeASpin();
  return spin;
}

void wheelFrames(benchmark::State& state, bool spinning) {
  registerOnce();
  Log::setEchoToStderr(false);
  PlayerPrefs::open(std::make_unique<MemoryPrefStore>());
  {
    World world;
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    Json slot = Json::parse(R"({"name": "PrizeWheel", "prefab": "PrizeWheel"})");
    GameObject* wheel = instantiateObjectJson(slot, "bench");
    if (!wheel) {
      state.SkipWithError("the wheel prefab does not load");
      return;
    }
    wheel->transform().SetParent(&canvas.transform(), false);
    for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
    if (spinning) spinForever(*wheel);
    for (auto _ : state) world.frame(1.0f / 60);
    if (spinning && !wheel->GetComponent<RotatingSpin>()->spinning()) state.SkipWithError("the wheel stopped");
  }
  PlayerPrefs::close();
  Log::setEchoToStderr(true);
}

void BM_WheelFrameSpinning(benchmark::State& state) { wheelFrames(state, true); }
void BM_WheelFrameIdle(benchmark::State& state) { wheelFrames(state, false); }
BENCHMARK(BM_WheelFrameSpinning)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_MainMenuWheelWindowed(benchmark::State& state) {
  auto window = bench::openWindowAsAsked();
  if (!window) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  registerOnce();
  PlayerPrefs::open(std::make_unique<MemoryPrefStore>());
  {
    World world;
    world.system<Renderer>();
    world.setSceneSource(std::make_unique<JsonSceneSource>());
    GameManager::Instance().Initialized = true;
    SaveData::installFresh();
    if (!world.loadSceneNow("MainMenu")) {
      state.SkipWithError("the main menu does not load");
      return;
    }
    for (int i = 0; i < 5; ++i) {
      world.frame(1.0f / 60);
      window->present();
    }
    GameObject* panel = nullptr;
    for (GameObject* root : world.rootObjects())
      if (root->name() == "Canvas")
        if (Transform* t = root->transform().Find("WheelPanel")) panel = &t->gameObject();
    Transform* slot = nullptr;
    for (GameObject* root : world.rootObjects())
      if (root->name() == "Canvas") slot = root->transform().Find("WheelSlot/PrizeWheel");
    if (!panel || !slot) {
      state.SkipWithError("no wheel in the main menu");
      return;
    }
    // Argument 1: the wheel opened and spinning; 0: the menu with its badge alone, for comparison.
    if (state.range(0)) {
      panel->SetActive(true);
      spinForever(slot->gameObject());
    }
    for (int i = 0; i < 5; ++i) {
      world.frame(1.0f / 60);
      window->present();
    }
    std::vector<double> frameMs;
    const double cpuStart = bench::processCpuMs();
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      window->pumpEvents();
      world.frame(1.0f / 60);
      window->present();
      glFinish();
      frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["cpu_ms_per_frame"] = (bench::processCpuMs() - cpuStart) / double(std::max<size_t>(1, frameMs.size()));
    state.counters["median_ms"] = bench::percentile(frameMs, 50);
    state.counters["p99_ms"] = bench::percentile(frameMs, 99);
    SaveData::clearInstance();
    GameManager::resetSession();
  }
  PlayerPrefs::close();
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_MainMenuWheelWindowed)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
