// A frame of the gameplay scene, headless: the level controller, the clock,
// the zones, the car on its raycast wheels and the physics world.
#include <benchmark/benchmark.h>

#include "HeadlessLevel.h"
#include "gameplay/QZ_GameController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"

namespace {

using benchsupport::kFrame;

// Set up, car handed over and settled.
struct Level : benchsupport::HeadlessLevel {
  explicit Level(int number) : HeadlessLevel(number, 1.0f) {}
};

void BM_LevelFrame(benchmark::State& state) {
  Level level(1);
  for (auto _ : state) level.world.frame(kFrame);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// The car driving down the road at full throttle: wheels, contacts, the gate.
void BM_LevelFrameDriving(benchmark::State& state) {
  Level level(1);
  auto* car = QZ_GameController::instance->chosenCar()->GetComponent<engine::CarController>();
  engine::DriveInput in;
  in.throttle = 1;
  car->setInput(in);
  for (auto _ : state) level.world.frame(kFrame);
}
BENCHMARK(BM_LevelFrameDriving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
