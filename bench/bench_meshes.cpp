// Reading a generated car mesh file (about 110 KB, every part of one car):
// what the first frame that shows a car pays once for it.
//   build/bench/bench_meshes
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Resources.h"
#include "platform/render/MeshFile.h"

namespace {

void BM_ParseCarMeshFile(benchmark::State& state) {
  auto file = engine::Resources::locate("Meshes/Cars/Car_Sedan", {".mesh"});
  if (!file) {
    state.SkipWithError("no generated car meshes: build the generated_assets target");
    return;
  }
  std::string bytes = *engine::Resources::readFile(*file);
  std::size_t triangles = 0;
  for (auto _ : state) {
    std::string error;
    auto parts = engine::parseMeshFile(bytes, error);
    if (!parts) {
      state.SkipWithError(error.c_str());
      return;
    }
    triangles = 0;
    for (const auto& p : *parts) triangles += p.mesh.indices.size() / 3;
    benchmark::DoNotOptimize(parts);
  }
  state.counters["triangles"] = double(triangles);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ParseCarMeshFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
