// The SQLite backend on real files: values come back bit for bit, a flush is
// one durable transaction, and a damaged file is kept aside, not lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include <sqlite3.h>

#include "TestSupport.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::countLines;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// What a fresh store (as at the next launch) finds in the file.
std::map<std::string, PrefValue> reload(const std::string& path) {
  // Opens its own store on the file, so it can run while PlayerPrefs still holds another one on
  // the same path; what it sees has gone through the file, not through memory.
  SqlitePrefStore store(path);
  EXPECT_TRUE(store.isUsable());
  PrefEntries entries = store.loadAll();
  // The map makes comparisons independent of the order in which rows are read.
  return {entries.begin(), entries.end()};
}

// Bitwise for floats, so NaN and -0.0 count too.
bool sameValue(const PrefValue& a, const PrefValue& b) {
  // Plain == would say NaN differs from itself and that -0.0 equals 0.0, so it would fail a
  // correct NaN and pass a lost sign. When either side is not a float, the comparison falls
  // through to ==.
  if (a.asFloat() && b.asFloat()) return std::memcmp(a.asFloat(), b.asFloat(), sizeof(float)) == 0;
  return a == b;
}

// The moved-aside database files, without the WAL and index that go along.
std::vector<fs::path> corruptCopies(const TempDir& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // The suffix checks matter for the counts below: one damaged database moved aside with its WAL
    // and index makes up to three files but must count as one copy.
    if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      found.push_back(entry.path());
  }
  return found;
}

// PlayerPrefs is static state shared by the whole process, so it is closed on both sides of each
// test. TearDown runs before the members are destroyed, which means the open store is let go
// before TempDir deletes the folder under it.
class SqlitePrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::close(); }
  void TearDown() override { PlayerPrefs::close(); }
  TempDir dir;
  // Must stay declared after dir, because its initialiser calls dir.file().
  std::string path = dir.file("prefs.db");
};

TEST_F(SqlitePrefsTest, ValuesComeBackExactlyAfterReopen) {
  const std::string nested = dir.file("saves/profile 1/prefs.db");  // folders made on demand
  // Each entry aims at one way to lose data. 0.1f changes if it is printed with too few digits,
  // 2.0f could return as an integer, and the quoted key would break a statement pasted together as
  // text. The explicit lengths 3 and 7 keep the bytes after the embedded NUL, which a plain
  // literal would drop.
  const PrefEntries values = {
      {"int.min", PrefValue(std::numeric_limits<std::int32_t>::min())},
      {"int.max", PrefValue(std::numeric_limits<std::int32_t>::max())},
      {"int.zero", PrefValue(0)},
      {"float.tenth", PrefValue(0.1f)},
      {"float.negzero", PrefValue(-0.0f)},
      {"float.inf", PrefValue(-std::numeric_limits<float>::infinity())},
      {"float.nan", PrefValue(std::numeric_limits<float>::quiet_NaN())},
      {"float.tiny", PrefValue(std::numeric_limits<float>::denorm_min())},
      {"float.whole", PrefValue(2.0f)},
      {"str.empty", PrefValue(std::string())},
      {"str.utf8", PrefValue(std::string("Zo\xc3\xab \xe9\xa7\x90\xe8\xbb\x8a"))},
      {"str.nul", PrefValue(std::string("a\0b", 3))},
      {"str.long", PrefValue(std::string(100000, 'x'))},
      {"it's'); DROP TABLE prefs;--", PrefValue(std::string("quote \" ' ?1"))},
      {std::string("key\0nul", 7), PrefValue(7)},
  };
  PlayerPrefs::open(std::make_unique<SqlitePrefStore>(nested));
  for (const auto& [key, value] : values) {
    // The typed getters return null for the other types, so the value itself picks the matching
    // setter.
    if (auto* i = value.asInt()) PlayerPrefs::SetInt(key, *i);
    if (auto* f = value.asFloat()) PlayerPrefs::SetFloat(key, *f);
    if (auto* s = value.asString()) PlayerPrefs::SetString(key, *s);
  }
  // No Save() comes before this, so the test also relies on close() writing pending changes.
  PlayerPrefs::close();

  const auto loaded = reload(nested);
  // The size check catches extra rows, and the loop catches missing or altered ones.
  EXPECT_EQ(loaded.size(), values.size());
  for (const auto& [key, value] : values) {
    SCOPED_TRACE(key);
    auto it = loaded.find(key);
    ASSERT_NE(it, loaded.end());
    EXPECT_EQ(it->second.type(), value.type());
    EXPECT_TRUE(sameValue(it->second, value));
  }
}

TEST_F(SqlitePrefsTest, RowsThatDoNotFitAreHandedOnAsTheirRawTextNotAsEntries) {
  { SqlitePrefStore made(path); }
  // The store in the block above creates the table and is destroyed before this raw connection
  // opens. Raw SQL can write rows whose type number and stored value disagree.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // In these rows type 0 expects an integer and type 2 expects text. 4294967296 is 2^32, one more
  // than 32 bits can hold; cut down to 32 bits it would turn into a believable 0.
  const char* rows =
      "INSERT INTO prefs(key, type, value) VALUES"
      " ('good', 2, 'kept'), ('unknown', 7, 'text of an unknown type'), ('intAsText', 0, '12'),"
      " ('blob', 2, CAST('bytes' AS BLOB)), ('null', 2, NULL), ('real', 2, 2.5), ('tooBig', 0, 4294967296)";
  ASSERT_EQ(sqlite3_exec(db, rows, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);

  SqlitePrefStore store(path);
  PrefEntries entries = store.loadAll();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, "good");
  auto unreadable = store.unreadable();
  std::map<std::string, std::string> raw(unreadable.begin(), unreadable.end());
  // The NULL row must still be listed, with empty text, rather than vanish.
  EXPECT_EQ(raw, (std::map<std::string, std::string>{{"unknown", "text of an unknown type"},
                                                      {"intAsText", "12"},
                                                      {"blob", "bytes"},
                                                      {"null", ""},
                                                      {"real", "2.5"},
                                                      {"tooBig", "4294967296"}}));

  PlayerPrefs::open(std::make_unique<SqlitePrefStore>(path));
  EXPECT_EQ(PlayerPrefs::GetUnreadable("blob"), "bytes");
  EXPECT_FALSE(PlayerPrefs::HasKey("blob")) << "not an entry anyone reads by mistake";
  EXPECT_FALSE(PlayerPrefs::GetUnreadable("good").has_value());
  // Opening another store replaces the current one, and the unreadable rows must go with it.
  PlayerPrefs::open(std::make_unique<SqlitePrefStore>(dir.file("other.db")));
  EXPECT_FALSE(PlayerPrefs::GetUnreadable("blob").has_value()) << "gone with the store it came from";
}

TEST_F(SqlitePrefsTest, FlushedValueSurvivesTheProcessAndUnflushedDoesNot) {
  // The store is opened only after the fork, in the child, because an SQLite connection must not
  // be carried across fork().
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // No gtest in here: the exit code is the verdict. No close() either:
    // the process dies the way a crash would.
    auto store = std::make_unique<SqlitePrefStore>(path);
    // Ownership moves to PlayerPrefs on the next line; this pointer stays valid only while that
    // store is open.
    SqlitePrefStore* raw = store.get();
    PlayerPrefs::open(std::move(store));
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::Save();
    // These two changes come after the flush and stay in memory, so the parent must find A as 1
    // and no B.
    PlayerPrefs::SetInt("A", 2);
    PlayerPrefs::SetInt("B", 7);
    // _exit skips static destructors and exit handlers, so nothing gets a late chance to flush.
    // Code 0 means the store opened and exactly one transaction ran; 3 means either check failed.
    _exit(raw->isUsable() && raw->transactionCount() == 1 ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // SQLite normally folds the WAL into the database and deletes it when the last connection
  // closes, so a leftover WAL shows there was no orderly close.
  EXPECT_TRUE(fs::exists(path + "-wal")) << "the child should have died without a checkpoint";

  PlayerPrefs::open(std::make_unique<SqlitePrefStore>(path));
  // The default of -1 tells a missing key apart from both the flushed 1 and the unflushed 2.
  EXPECT_EQ(PlayerPrefs::GetInt("A", -1), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("B"));
}

TEST_F(SqlitePrefsTest, AFlushIsOneTransactionWhateverItHolds) {
  auto store = std::make_unique<SqlitePrefStore>(path);
  SqlitePrefStore* raw = store.get();
  PlayerPrefs::open(std::move(store));
  for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
  PlayerPrefs::Save();
  EXPECT_EQ(raw->transactionCount(), 1);
  PlayerPrefs::Save();
  EXPECT_EQ(raw->transactionCount(), 1) << "nothing changed since the flush";

  // This flush mixes a wipe, writes and a delete, and may still add only one transaction to the
  // count.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("kept", 1);
  for (int i = 0; i < 5; ++i) PlayerPrefs::SetString("s" + std::to_string(i), "v");
  PlayerPrefs::DeleteKey("s0");
  PlayerPrefs::Save();
  EXPECT_EQ(raw->transactionCount(), 2);
  PlayerPrefs::close();
  // The wipe removes the 20 old keys; "kept" plus s0 to s4 makes six, and deleting s0 leaves five.
  EXPECT_EQ(reload(path).size(), 5u);
}

TEST_F(SqlitePrefsTest, DeletesReachTheFile) {
  PlayerPrefs::open(std::make_unique<SqlitePrefStore>(path));
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteKey("b");
  PlayerPrefs::Save();
  EXPECT_EQ(reload(path), (std::map<std::string, PrefValue>{{"a", PrefValue(1)}, {"c", PrefValue(3)}}));

  // The wipe runs before the writes queued after it, in the same flush.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("after", 4);
  PlayerPrefs::Save();
  EXPECT_EQ(reload(path), (std::map<std::string, PrefValue>{{"after", PrefValue(4)}}));

  // A wipe with no writes after it must still count as a change to flush.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  EXPECT_TRUE(reload(path).empty());
}

// Both kinds of damage must be noticed at open: a file that is not SQLite at
// all, and a real database with a trashed page.
TEST_F(SqlitePrefsTest, DamagedFileIsKeptAsideAndAFreshOneWorks) {
  struct Case {
    const char* name;
    std::string (*damage)(const std::string& path);
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const std::string&) {
         std::string bytes = "plain bytes, no SQLite header here\n";
         // A fixed formula gives the same bytes on every run, so a failure can be repeated.
         for (int i = 0; i < 8192; ++i) bytes.push_back(char((i * 131 + 7) % 251));
         return bytes;
       }},
      {"trashed page",
       [](const std::string& p) {
         {
           // The inner scope closes the store before the file is read, so the rows are in the main
           // file and not left in a WAL.
           SqlitePrefStore store(p);
           PrefEntries many;
           // 400 values of 40 characters are 16000 bytes before keys and overhead, enough to
           // spread over several 4096-byte pages.
           for (int i = 0; i < 400; ++i) many.emplace_back("key" + std::to_string(i), PrefValue(std::string(40, 'v')));
           EXPECT_TRUE(store.commit(false, {}, many));
         }
         std::string bytes = readFile(p);
         EXPECT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4112 to 8175, the second page except for 16 bytes at each end. The
         // first page with the SQLite header stays intact, so the file still looks like a database
         // and only a look at its contents reveals the damage.
         std::memset(bytes.data() + 4096 + 16, 0xA5, 4096 - 32);
         return bytes;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own folder; in a shared one the copy from the first case would be counted
    // in the second.
    TempDir caseDir;
    const std::string p = caseDir.file("prefs.db");
    const std::string bytes = c.damage(p);
    writeFile(p, bytes);

    // Must exist before the store is built, since the errors checked below are logged while it
    // opens.
    LogCapture log;
    auto store = std::make_unique<SqlitePrefStore>(p);
    EXPECT_TRUE(store->isUsable());
    EXPECT_EQ(countLines(log, LogLevel::Error, p + " is not a usable database"), 1)
        << ::testing::PrintToString(log.texts());

    const auto copies = corruptCopies(caseDir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(copies[0]), bytes) << "the damaged file is kept byte for byte";
    EXPECT_EQ(countLines(log, LogLevel::Error, copies[0].string()), 1) << "the log says where it went";

    PlayerPrefs::open(std::move(store));
    // The trashed database did contain key1, so this shows that the replacement starts empty.
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::close();
    EXPECT_EQ(reload(p), (std::map<std::string, PrefValue>{{"fresh", PrefValue(1)}}));
    EXPECT_EQ(corruptCopies(caseDir).size(), 1u) << "a healthy file is left alone";
  }
}

TEST_F(SqlitePrefsTest, UnreachableLocationFailsLoudlyAndMovesNothing) {
  writeFile(dir.file("blocker"), "a file where a folder should be");
  // The parent of this path is a regular file, so the folder cannot be created and the database
  // cannot be opened.
  const std::string p = dir.file("blocker/prefs.db");
  LogCapture log;
  auto store = std::make_unique<SqlitePrefStore>(p);
  SqlitePrefStore* raw = store.get();
  EXPECT_FALSE(raw->isUsable());
  EXPECT_GE(countLines(log, LogLevel::Error, p), 1);

  PlayerPrefs::open(std::move(store));
  PlayerPrefs::SetInt("a", 1);
  // Drops the errors logged on opening, so that the next count covers Save() alone.
  log.clear();
  PlayerPrefs::Save();
  EXPECT_EQ(countLines(log, LogLevel::Error, "save failed"), 1);
  // A failed save must not cost the running game its value; it stays readable from memory.
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_EQ(raw->transactionCount(), 0);
  EXPECT_EQ(readFile(dir.file("blocker")), "a file where a folder should be");
}

}  // namespace
}  // namespace engine
