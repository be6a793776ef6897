// A minute of a parking level's physics, headless: one body driving around
// a ground box and 49 more static boxes (kerbs, walls, bays; some of them
// triggers in the second run), through World::frame at 60 frames a second.
// Budget: at least 500 times faster than real time (the minute in 120 ms).
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr int kFramesPerMinute = 3600;

void buildLevel(int triggers) {
  GameObject& ground = GameObject::Create("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {80, 1, 80};
  for (int i = 0; i < 49; ++i) {
    GameObject& block = GameObject::Create("Block");
    block.transform().setPosition({float(i % 7) * 10 - 30, 0.5f, float(i / 7) * 10 - 30});
    block.transform().setEulerAngles({0, float(i * 13), 0});
    auto& box = block.AddComponent<BoxCollider>();
    box.size = {4, 1, 1};
    box.isTrigger = i < triggers;
  }
  GameObject& car = GameObject::Create("Car");
  car.transform().setPosition({1, 0.5f, 3});
  car.AddComponent<BoxCollider>().size = {1.8f, 1, 4};
  auto& rb = car.AddComponent<Rigidbody>();
  rb.mass = 1200;
  rb.setVelocity({7, 0, 5});
}

void BM_MinuteOfPhysics(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    buildLevel(int(state.range(0)));
    state.ResumeTiming();
    for (int i = 0; i < kFramesPerMinute; ++i) world->frame(1.0f / 60);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  // Simulated seconds per real second.
  state.counters["x_realtime"] = benchmark::Counter(60.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MinuteOfPhysics)->Arg(0)->Arg(10)->ArgName("triggers")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
