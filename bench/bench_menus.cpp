// Switching between the menu scenes as a player does (main menu, level
// selection, car selection and back): the old scene torn down, the new one
// read, built, woken, started and drawn once. In a real window when a
// display is there (GL uploads included), headless otherwise.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameRegistration.h"
#include "gameplay/GameManager.h"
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

void BM_MenuSceneSwitch(benchmark::State& state) {
  static bool registered = false;
  if (!registered) registerGameComponents();
  registered = true;
  engine::Log::setEchoToStderr(false);
  auto window = std::make_unique<engine::SdlBackend>();
  engine::BackendOptions options;
  options.vsync = false;
  if (!window->init(options)) window.reset();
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

}  // namespace

BENCHMARK_MAIN();
