// Frame-loop overhead: 1,000 objects, each with a component that updates.
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;
  void Update() override { angle += 0.01f; }
};

void FrameWithThousandUpdatingObjects(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("o" + std::to_string(i)).AddComponent<Spinner>();
  world.frame(1.0f / 60);  // everything starts
  for (auto _ : state) world.frame(1.0f / 60);
  // Must match the object count above, so that the reported rate is component updates per second.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(FrameWithThousandUpdatingObjects)->Unit(benchmark::kMicrosecond);

void InvocationAndRoutinePasses(benchmark::State& state) {
  struct Ticker : engine::Component {
    int n = 0;
    void Tick() { ++n; }
    // The table is static because callers get a pointer to it: it is built once, on the first
    // call, and shared by all 200 tickers.
    const engine::InvokeTable* invokeTable() const override {
      static const auto t = engine::InvokeTable::of<Ticker>({{"Tick", &Ticker::Tick}});
      return &t;
    }
  };
  engine::World world;
  for (int i = 0; i < 200; ++i) {
    auto& t = engine::GameObject::Create("t").AddComponent<Ticker>();
    // The string must match the table's key. With a period of 1 s and frames of 1/60 s, each
    // ticker is due about once in 60 frames, so most timed frames measure the cost of waiting
    // invocations, not of Tick itself.
    t.InvokeRepeating("Tick", 0.0f, 1.0f);
  }
  world.frame(1.0f / 60);
  for (auto _ : state) world.frame(1.0f / 60);
}
BENCHMARK(InvocationAndRoutinePasses)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
