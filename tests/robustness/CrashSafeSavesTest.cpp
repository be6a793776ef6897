// Saves survive a crash at any moment: a child process saves the record in a
// loop through the game's own code and reports each save once Save() has
// returned; it is killed (SIGKILL) at a random moment, and the store must then
// be a sound database whose record parses and holds every reported save.
//
// 20 rounds by default; CARPARK_KILL_ROUNDS=100 (or more) for a longer run:
//   CARPARK_KILL_ROUNDS=100 build/tests/test_robustness --gtest_filter='CrashSafeSaves*'
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace fs = std::filesystem;

namespace {

// The child: continues from the stored coins and saves one more coin at a
// time, reporting each number after its Save() returned.
[[noreturn]] void saveForever(const std::string& db, int reportFd) {
  engine::Log::setEchoToStderr(false);
  engine::PlayerPrefs::open(std::make_unique<engine::SqlitePrefStore>(db));
  SaveData::clearInstance();
  SaveData::Load();
  for (;;) {
    SaveData& record = SaveData::Instance();
    record.Coins += 1;
    record.Save();
    std::int32_t saved = record.Coins;
    if (write(reportFd, &saved, sizeof saved) != sizeof saved) _exit(2);
  }
}

std::string integrityCheck(const std::string& db) {
  sqlite3* raw = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(raw);
  return verdict;
}

int rounds() {
  const char* env = std::getenv("CARPARK_KILL_ROUNDS");
  int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 20;
}

}  // namespace

TEST(CrashSafeSaves, KilledAtRandomMomentsNoStoreIsDamagedAndNoReportedSaveIsLost) {
  // A folder of this process's own: two runs at once must not share a store.
  const fs::path dir = fs::path(CARPARK_BINARY_DIR) / ("kill-test-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string db = (dir / "prefs.db").string();
  std::mt19937 random(12);  // the same moments every run
  std::uniform_int_distribution<int> lifetimeUs(2'000, 150'000);

  int corrupt = 0, lost = 0;
  long long reportedSaves = 0;
  std::int32_t lastReported = 0;
  const int total = rounds();
  for (int round = 0; round < total; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      saveForever(db, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(lifetimeUs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the driver stopped by itself (status " << status << ")";
    std::int32_t value = 0;
    while (read(fds[0], &value, sizeof value) == sizeof value) {
      ++reportedSaves;
      lastReported = value;
    }
    close(fds[0]);

    std::string verdict = integrityCheck(db);
    if (verdict != "ok") ++corrupt;
    EXPECT_EQ(verdict, "ok");

    engine::LogCapture log;
    engine::Log::setEchoToStderr(false);
    engine::PlayerPrefs::open(std::make_unique<engine::SqlitePrefStore>(db));
    SaveData::clearInstance();
    SaveData::Load();
    std::int32_t stored = SaveData::Instance().Coins;
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveData::kUnreadableKey));
    engine::PlayerPrefs::close();
    SaveData::clearInstance();
    engine::Log::setEchoToStderr(true);
    for (auto& l : log.lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    if (stored < lastReported) ++lost;
    EXPECT_GE(stored, lastReported) << "a save reported as written was lost";
    EXPECT_LE(stored, lastReported + 1) << "only the save in flight may be ahead of the reports";
    // What this round left in the store is the floor for every later round,
    // reported or not (the next driver counts on from it).
    lastReported = std::max(lastReported, stored);
  }
  fs::remove_all(dir);
  std::printf("kill test: %d rounds, %lld saves reported, %d corrupt stores, %d lost reported saves\n", total,
              reportedSaves, corrupt, lost);
  EXPECT_GT(reportedSaves, 0) << "the driver never saved: the kills tested nothing";
}
