// The save record is written whole after single-field changes (a won level, a
// bought car), so each Save() is a serialisation, a log line and a durable
// SQLite flush on the main thread; Load() runs on every menu entry.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace {

// A record as a long-played profile holds it: every car of the garage listed.
void fillRecord(SaveData& s) {
  s.InitializeCars(12, std::vector<bool>(12, true));
  s.Level = 17;
  s.Coins = 48210;
}

void BM_StoredText(benchmark::State& state) {
  SaveData s;
  fillRecord(s);
  for (auto _ : state) benchmark::DoNotOptimize(s.toStoredText());
}
BENCHMARK(BM_StoredText);

void BM_LoadStoredRecord(benchmark::State& state) {
  engine::Log::setEchoToStderr(false);
  SaveData s;
  fillRecord(s);
  engine::PlayerPrefs::open(std::make_unique<engine::MemoryPrefStore>(
      engine::PrefEntries{{SaveData::kStoreKey, engine::PrefValue(s.toStoredText())}}));
  for (auto _ : state) {
    SaveData::Load();
    benchmark::DoNotOptimize(SaveData::Instance().Coins);
  }
  engine::PlayerPrefs::close();
  SaveData::clearInstance();
}
BENCHMARK(BM_LoadStoredRecord);

// One Save() to a real database file: serialise, log, fsync'd transaction.
void BM_SaveToSqlite(benchmark::State& state) {
  engine::Log::setEchoToStderr(false);
  const char* base = std::getenv("TMPDIR");
  std::string dir = std::string(base && *base ? base : "/tmp") + "/carpark-bench-XXXXXX";
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  engine::PlayerPrefs::open(std::make_unique<engine::SqlitePrefStore>(dir + "/prefs.db"));
  SaveData& s = SaveData::installFresh();
  fillRecord(s);
  for (auto _ : state) {
    ++s.Coins;
    s.Save();
  }
  engine::PlayerPrefs::close();
  SaveData::clearInstance();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveToSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
