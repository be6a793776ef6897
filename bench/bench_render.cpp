// Frames of the RenderDemo scene at 1280x720 (or BENCH_WINDOW) in a real window: the whole
// frame (game update, shadow map, scene, sky, present). Budget on Mesa's
// software renderer with 2 cores: median <= 8 ms, p99 <= 16.7 ms.
// Reports the median and 99th percentile frame as counters (ms), and the CPU
// time all the process's threads spent per frame (steadier on a busy machine).
//   taskset -c 0,1 env LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_render
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "platform/Registration.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace {

using namespace engine;

class OneScene : public JsonSceneSource {
 public:
  std::vector<std::string> sceneList() override { return {"RenderDemo"}; }
};

void BM_RenderDemoFrame(benchmark::State& state) {
  auto window = bench::openWindowAsAsked();
  if (!window) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  registerPlatformComponents();
  {
    World world;
    world.setSceneSource(std::make_unique<OneScene>());
    if (!world.loadSceneNow("RenderDemo")) {
      state.SkipWithError("RenderDemo does not load");
      return;
    }
    // The argument is the 3D view's resolution in percent of the window's.
    if (Camera* cam = Camera::main()) cam->renderScale = float(state.range(0)) / 100.0f;
    for (int i = 0; i < 5; ++i) {  // uploads and shader builds happen here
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
      glFinish();  // the software renderer works behind the calls: count the pixels too
      frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const DrawStats& stats = world.system<Renderer>().lastFrameStats();
    if (stats.drawCalls == 0) state.SkipWithError("nothing was drawn: the log says why");
    state.counters["cpu_ms_per_frame"] = (bench::processCpuMs() - cpuStart) / double(std::max<size_t>(1, frameMs.size()));
    state.counters["median_ms"] = bench::percentile(frameMs, 50);
    state.counters["p99_ms"] = bench::percentile(frameMs, 99);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
  }
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_RenderDemoFrame)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
