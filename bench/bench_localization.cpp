// What the localized labels cost a frame. They poll: every frame each one
// looks its key up and compares the text with what its widget shows.
//   BM_LocalizedLabelsSteady/N  a headless frame with N labels, language unchanged
//   BM_LocalizedLabelsSwitch/N  the same, with the language switched every frame,
//                               so every label writes its widget anew
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/Constant.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Widgets.h"

namespace {

// Keys of the game's own table, so the lookups hit real entries (one with "@@").
const char* const kKeys[] = {"menu.play", "hud.fail_reason", "levels.title", "cars.speed", "health.body",
                             "store.free_coins", "hud.paused", "common.loading"};

struct LabelWorld {
  explicit LabelWorld(int labels) {
    engine::PlayerPrefs::open(std::make_unique<engine::MemoryPrefStore>(
        engine::PrefEntries{{"lang", engine::PrefValue(std::string("zh"))}}));
    LocalizationManager::dropInstance();
    world = std::make_unique<engine::World>();
    engine::GameObject::Create("Bridge").AddComponent<Constant>();
    for (int i = 0; i < labels; ++i) {
      engine::GameObject& g = engine::GameObject::Create("Label" + std::to_string(i));
      g.AddComponent<engine::Text>();
      g.AddComponent<LocalizationText>().key = kKeys[i % std::size(kKeys)];
    }
    world->frame(1.0f / 60);
  }
  ~LabelWorld() {
    world.reset();
    LocalizationManager::dropInstance();
    engine::PlayerPrefs::close();
  }
  std::unique_ptr<engine::World> world;
};

void BM_LocalizedLabelsSteady(benchmark::State& state) {
  LabelWorld w(int(state.range(0)));
  for (auto _ : state) w.world->frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LocalizedLabelsSteady)->Arg(0)->Arg(50)->Arg(200);

void BM_LocalizedLabelsSwitch(benchmark::State& state) {
  LabelWorld w(int(state.range(0)));
  bool english = false;
  for (auto _ : state) {
    english = !english;
    LocalizationManager::GetInstance().setLang(english ? "en" : "zh");
    w.world->frame(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LocalizedLabelsSwitch)->Arg(50)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
