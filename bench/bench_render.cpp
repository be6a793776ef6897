// Frames of the RenderDemo scene at 1280x720 in a real window: the whole
// frame (game update, shadow map, scene, sky, present). Budget on Mesa's
// software renderer with 2 cores: median <= 8 ms, p99 <= 16.7 ms.
// Reports the median and 99th percentile frame as counters (ms).
//   taskset -c 0,1 env LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_render
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/Registration.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Renderer.h"

namespace {

using namespace engine;

class OneScene : public JsonSceneSource {
 public:
  std::vector<std::string> sceneList() override { return {"RenderDemo"}; }
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  return v[i];
}

void BM_RenderDemoFrame(benchmark::State& state) {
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
  registerPlatformComponents();
  {
    World world;
    world.setSceneSource(std::make_unique<OneScene>());
    if (!world.loadSceneNow("RenderDemo")) {
      state.SkipWithError("RenderDemo does not load");
      return;
    }
    for (int i = 0; i < 5; ++i) {  // uploads and shader builds happen here
      world.frame(1.0f / 60);
      backend.present();
    }
    std::vector<double> frameMs;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      backend.pumpEvents();
      world.frame(1.0f / 60);
      backend.present();
      glFinish();  // the software renderer works behind the calls: count the pixels too
      frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const DrawStats& stats = world.system<Renderer>().lastFrameStats();
    state.counters["median_ms"] = percentile(frameMs, 0.5);
    state.counters["p99_ms"] = percentile(frameMs, 0.99);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
  }
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_RenderDemoFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
