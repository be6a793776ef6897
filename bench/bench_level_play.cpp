// A frame of the gameplay scene, headless: the level controller, the clock,
// the zones, the car on its raycast wheels and the physics world.
#include <benchmark/benchmark.h>

#include "app/GameRegistration.h"
#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/CarController.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Level {
  engine::World world;
  explicit Level(int number) {
    static bool registered = false;
    if (!registered) registerGameComponents();
    registered = true;
    engine::Log::setEchoToStderr(false);
    engine::PlayerPrefs::open(std::make_unique<engine::MemoryPrefStore>());
    GameManager::resetSession();
    GameManager::Instance().Initialized = true;
    GameManager::Instance().CurrentLevel = number;
    GameManager::Instance().CurrentPlayer = 0;
    SaveData::installFresh();
    world.setSceneSource(std::make_unique<engine::JsonSceneSource>());
    world.loadSceneNow("Gameplay");
    world.runSeconds(1.0f, kFrame);  // set up, car handed over and settled
  }
  ~Level() {
    engine::PlayerPrefs::close();
    SaveData::clearInstance();
    GameManager::resetSession();
  }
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
