// Preference reads sit on the per-frame path (budget: 50 ns for GetInt);
// a Save() of a typical batch of changes is a durable SQLite transaction.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace {

using namespace engine;

// A cache about the size of a long-played profile.
void openTypicalProfile() {
  PrefEntries entries;
  for (int i = 0; i < 200; ++i) {
    entries.emplace_back("progress.level" + std::to_string(i) + ".best_stars", PrefValue(i % 4));
    entries.emplace_back("progress.level" + std::to_string(i) + ".best_time", PrefValue(30.0f + i));
  }
  entries.emplace_back("profile.name", PrefValue(std::string("Ada")));
  PlayerPrefs::open(std::make_unique<MemoryPrefStore>(std::move(entries)));
}

void BM_GetInt(benchmark::State& state) {
  openTypicalProfile();
  constexpr std::string_view key = "progress.level42.best_stars";
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt(key, -1));
  PlayerPrefs::close();
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
  openTypicalProfile();
  constexpr std::string_view key = "profile.name";
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetString(key));
  PlayerPrefs::close();
}
BENCHMARK(BM_GetString);

// Twenty changed keys, flushed to a real file: one fsync'd WAL transaction.
void BM_Save20ToSqlite(benchmark::State& state) {
  const char* base = std::getenv("TMPDIR");
  std::string dir = std::string(base && *base ? base : "/tmp") + "/carpark-bench-XXXXXX";
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  auto store = std::make_unique<SqlitePrefStore>(dir + "/prefs.db");
  SqlitePrefStore* raw = store.get();
  PlayerPrefs::open(std::move(store));

  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt("stat." + std::to_string(i), round * 20 + i);
    state.ResumeTiming();
    PlayerPrefs::Save();
  }
  state.counters["transactions_per_save"] =
      benchmark::Counter(raw->transactionCount(), benchmark::Counter::kAvgIterations);
  PlayerPrefs::close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Save20ToSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
