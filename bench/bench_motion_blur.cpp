// What the motion blur adds to a gameplay frame at 1280x720 in a real
// window: the car drives down level 1 and frames alternate between blur on
// and off, so both are measured in one run under the same load. Budget on
// Mesa's software renderer with 2 threads: the blur adds at most 1.5 ms to
// the median frame. A frame that blurs draws the view at the camera's
// renderScale and scales it up, while one without blur draws it straight
// onto the window at full size: on this renderer the blurred frame can cost
// less than the sharp one, and "added" comes out below zero. Counters in ms; the CPU time of all the process's threads
// per frame (the renderer's workers included) is steadier on a busy machine.
//   taskset -c 0,1 env LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_motion_blur
// MOTION_BLUR_FRAMES sets the number of measured frames (300): fewer for a
// run under cachegrind, whose instruction counts a busy machine does not move.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "app/GameRegistration.h"
#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "persistence/SaveData.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/CarController.h"
#include "effects/FastMotionBlur.h"

namespace {

using namespace engine;

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_GameplayFrameBlurOnAndOff(benchmark::State& state) {
  SdlBackend backend;
  BackendOptions options;
  options.width = 1280;
  options.height = 720;
  options.vsync = false;
  Log::setEchoToStderr(false);
  if (!backend.init(options)) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  Screen::setSize(options.width, options.height);
  registerGameComponents();
  PlayerPrefs::open(std::make_unique<MemoryPrefStore>());
  GameManager::resetSession();
  GameManager::Instance().Initialized = true;
  GameManager::Instance().choose({.level = 1});
  SaveData::installFresh();
  {
    World world;
    world.setSceneSource(std::make_unique<JsonSceneSource>());
    if (!world.loadSceneNow("Gameplay")) {
      state.SkipWithError("Gameplay does not load");
      return;
    }
    auto frame = [&] {
      backend.pumpEvents();
      world.frame(1.0f / 60);
      backend.present();
      glFinish();  // the software renderer works behind the calls: count the pixels too
    };
    for (int i = 0; i < 40; ++i) frame();  // the car handed over, uploads and shader builds done
    if (auto* car = QZ_GameController::instance->chosenCar()->GetComponent<CarController>()) {
      car->StartEngine();
      car->setInput({.throttle = 1});
    }
    std::vector<double> on, off;
    double cpuOn = 0, cpuOff = 0;
    bool blur = true;
    for (auto _ : state) {
      FastMotionBlur::SetOn(blur);
      const double cpu = processCpuMs();
      auto start = std::chrono::steady_clock::now();
      frame();
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      (blur ? on : off).push_back(ms);
      (blur ? cpuOn : cpuOff) += processCpuMs() - cpu;
      blur = !blur;
    }
    state.counters["on_median_ms"] = median(on);
    state.counters["off_median_ms"] = median(off);
    state.counters["added_median_ms"] = median(on) - median(off);
    state.counters["on_cpu_ms"] = cpuOn / double(std::max<size_t>(1, on.size()));
    state.counters["off_cpu_ms"] = cpuOff / double(std::max<size_t>(1, off.size()));
  }
  PlayerPrefs::close();
  SaveData::clearInstance();
  GameManager::resetSession();
  Log::setEchoToStderr(true);
}
int measuredFrames() {
  const char* frames = std::getenv("MOTION_BLUR_FRAMES");
  const int n = frames ? std::atoi(frames) : 0;
  return n > 0 ? n : 300;
}
BENCHMARK(BM_GameplayFrameBlurOnAndOff)->Unit(benchmark::kMillisecond)->Iterations(measuredFrames());

}  // namespace

BENCHMARK_MAIN();
