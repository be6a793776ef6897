// The facade over a memory backend: typed reads, what a flush sends, and
// what happens when the backend refuses a flush or was never opened.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "TestSupport.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace engine {
namespace {

using testing::countLines;

// Outlives the store that PlayerPrefs owns, so tests can look at it after close().
struct Journal {
  // One call to commit() as PlayerPrefs made it. The set and map make comparisons independent of
  // the order in which keys were sent.
  struct Commit {
    bool clearAll;
    std::set<std::string> removed;
    std::map<std::string, PrefValue> changed;
  };
  // Includes refused commits, so its size counts attempts, not successes.
  std::vector<Commit> commits;
  // What the backend holds. Tests fill it before openJournal(), since it is read when the store is
  // opened; after that only accepted commits change it.
  std::map<std::string, PrefValue> contents;
  // How many of the next commits to refuse; each refusal takes one off.
  int failuresLeft = 0;
};

// Records every commit and applies it to the journal with MemoryPrefStore's
// own rules; loads from the journal as it is when PlayerPrefs opens it.
class RecordingStore : public PrefStore {
 public:
  explicit RecordingStore(Journal& journal) : journal_(journal) {}

  PrefEntries loadAll() override { return {journal_.contents.begin(), journal_.contents.end()}; }

  bool commit(bool clearAll, const std::vector<std::string>& removed,
              const PrefEntries& changed) override {
    // Recorded before the failure check, so a refused flush can be inspected too. The changed map
    // starts empty and is filled below, one key at a time.
    journal_.commits.push_back({clearAll, {removed.begin(), removed.end()}, {}});
    for (const auto& [key, value] : changed) {
      // emplace leaves an existing key alone and returns false, which exposes a duplicate that the
      // map would otherwise swallow.
      bool fresh = journal_.commits.back().changed.emplace(key, value).second;
      EXPECT_TRUE(fresh) << "key sent twice in one flush: " << key;
    }
    // A refusal returns before the contents are touched, as if the backend had written nothing at
    // all.
    if (journal_.failuresLeft > 0) {
      --journal_.failuresLeft;
      return false;
    }
    // A temporary store seeded with the current contents does the work, so the rules for clearing,
    // removing and changing are not written a second time here.
    MemoryPrefStore applied(loadAll());
    applied.commit(clearAll, removed, changed);
    journal_.contents = applied.entries();
    return true;
  }

 private:
  Journal& journal_;
};

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // PlayerPrefs is static state shared by all tests, so each one starts from a closed store.
  void SetUp() override { PlayerPrefs::close(); }
  // Must happen before the fixture is destroyed: close() flushes pending changes into the store,
  // and the store writes to the journal by reference.
  void TearDown() override { PlayerPrefs::close(); }
  void openJournal() { PlayerPrefs::open(std::make_unique<RecordingStore>(journal)); }
  Journal journal;
};

TEST_F(PlayerPrefsTest, TypedReadsGiveTheValueOnlyForItsOwnType) {
  const PrefEntries stored = {
      {"lives", PrefValue(3)},        {"zero", PrefValue(0)},
      {"volume", PrefValue(0.75f)},   {"name", PrefValue(std::string("Ada"))},
      {"empty", PrefValue(std::string())},
  };
  // One row gives the result of all three getters for a key. A getter of the wrong type returns
  // the caller's default even though HasKey is true. "zero" and "empty" show that a stored 0 or ""
  // is returned and not taken for a missing entry, and "Lives" that keys are case-sensitive.
  struct Case {
    const char* key;
    bool has;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // Defaults used below: -1, -1.5f and "dflt".
  const Case cases[] = {
      {"lives", true, 3, -1.5f, "dflt"},   {"zero", true, 0, -1.5f, "dflt"},
      {"volume", true, -1, 0.75f, "dflt"}, {"name", true, -1, -1.5f, "Ada"},
      {"empty", true, -1, -1.5f, ""},      {"missing", false, -1, -1.5f, "dflt"},
      {"Lives", false, -1, -1.5f, "dflt"},
  };

  // The same table must hold for entries loaded at open and entries just set.
  for (bool loaded : {true, false}) {
    SCOPED_TRACE(loaded ? "loaded at open" : "set after open");
    if (loaded) {
      PlayerPrefs::open(std::make_unique<MemoryPrefStore>(stored));
    } else {
      PlayerPrefs::open(std::make_unique<MemoryPrefStore>());
      PlayerPrefs::SetInt("lives", 3);
      PlayerPrefs::SetInt("zero", 0);
      PlayerPrefs::SetFloat("volume", 0.75f);
      PlayerPrefs::SetString("name", "Ada");
      PlayerPrefs::SetString("empty", "");
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      EXPECT_EQ(PlayerPrefs::HasKey(c.key), c.has);
      EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt);
      EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.5f), c.asFloat);
      EXPECT_EQ(PlayerPrefs::GetString(c.key, "dflt"), c.asString);
    }
    // Without a default argument a missing key reads as 0, 0.0f or an empty string.
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    PlayerPrefs::close();
  }
}

// A key holds one entry whatever its type, so after each Set the getter of the previous type falls
// back to its default, and the flush leaves just the last value, 5.5f.
TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheEntry) {
  openJournal();
  PlayerPrefs::SetInt("k", 5);
  PlayerPrefs::SetString("k", "five");
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "five");
  PlayerPrefs::SetFloat("k", 5.5f);
  EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetFloat("k"), 5.5f);
  PlayerPrefs::Save();
  EXPECT_EQ(journal.contents, (std::map<std::string, PrefValue>{{"k", PrefValue(5.5f)}}));
}

TEST_F(PlayerPrefsTest, SaveSendsEachChangedKeyOnceInOneCommit) {
  journal.contents = {{"a", PrefValue(1)}, {"b", PrefValue(2)}, {"c", PrefValue(3)}};
  openJournal();
  PlayerPrefs::Save();
  EXPECT_TRUE(journal.commits.empty()) << "nothing changed, nothing to commit";

  PlayerPrefs::SetInt("a", 10);
  PlayerPrefs::SetInt("c", 3);  // same value: no write
  // "b" was loaded, so its removal has to reach the backend; "never-there" was not, and must not
  // show up in the removed keys.
  PlayerPrefs::DeleteKey("b");
  PlayerPrefs::DeleteKey("never-there");
  PlayerPrefs::SetString("d", "x");
  // Replaces the string before anything is flushed, so the commit carries "d" once, as the int 4.
  PlayerPrefs::SetInt("d", 4);
  EXPECT_TRUE(journal.commits.empty()) << "writes wait for Save";
  PlayerPrefs::Save();

  ASSERT_EQ(journal.commits.size(), 1u);
  const Journal::Commit& commit = journal.commits[0];
  EXPECT_FALSE(commit.clearAll);
  EXPECT_EQ(commit.removed, (std::set<std::string>{"b"}));
  EXPECT_EQ(commit.changed, (std::map<std::string, PrefValue>{{"a", PrefValue(10)}, {"d", PrefValue(4)}}));
  EXPECT_EQ(journal.contents,
            (std::map<std::string, PrefValue>{{"a", PrefValue(10)}, {"c", PrefValue(3)}, {"d", PrefValue(4)}}));

  PlayerPrefs::Save();
  EXPECT_EQ(journal.commits.size(), 1u) << "a flushed change is not sent again";
}

TEST_F(PlayerPrefsTest, DeleteAllClearsAndOnlyLaterWritesSurvive) {
  journal.contents = {{"a", PrefValue(1)}, {"b", PrefValue(std::string("x"))}};
  openJournal();
  PlayerPrefs::SetInt("before", 1);
  // Drops the unsent "before" as well as the loaded keys. The commit then carries clearAll plus
  // "after", and the backend has to clear before it applies the changes or "after" would be lost.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("after", 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("before"));
  PlayerPrefs::Save();

  ASSERT_EQ(journal.commits.size(), 1u);
  EXPECT_TRUE(journal.commits[0].clearAll);
  EXPECT_EQ(journal.commits[0].changed, (std::map<std::string, PrefValue>{{"after", PrefValue(2)}}));
  EXPECT_EQ(journal.contents, (std::map<std::string, PrefValue>{{"after", PrefValue(2)}}));
}

TEST_F(PlayerPrefsTest, CloseAndReopenFlushFirst) {
  openJournal();
  PlayerPrefs::SetInt("first", 1);
  // The order matters: the new store reads the journal, so the old one has to commit "first"
  // before the new one loads.
  openJournal();  // opening over an open store flushes it
  EXPECT_EQ(journal.commits.size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt("first"), 1) << "the new store loaded what the old one flushed";

  PlayerPrefs::SetInt("second", 2);
  PlayerPrefs::close();
  EXPECT_FALSE(PlayerPrefs::isOpen());
  EXPECT_EQ(journal.commits.size(), 2u);
  EXPECT_EQ(journal.contents, (std::map<std::string, PrefValue>{{"first", PrefValue(1)}, {"second", PrefValue(2)}}));
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsChangesForTheNextSave) {
  journal.contents = {{"old", PrefValue(1)}};
  // The first Save is refused and the second goes through.
  journal.failuresLeft = 1;
  openJournal();
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("a", 1);
  {
    LogCapture log;
    PlayerPrefs::Save();
    EXPECT_EQ(countLines(log, LogLevel::Error, "save failed"), 1);
  }
  EXPECT_EQ(journal.contents, (std::map<std::string, PrefValue>{{"old", PrefValue(1)}}));
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "the cache keeps the change";

  PlayerPrefs::Save();
  ASSERT_EQ(journal.commits.size(), 2u);
  // Had the retry sent only "a", "old" would still be in the contents checked below.
  EXPECT_TRUE(journal.commits[1].clearAll) << "the pending DeleteAll is retried too";
  EXPECT_EQ(journal.contents, (std::map<std::string, PrefValue>{{"a", PrefValue(1)}}));
}

TEST_F(PlayerPrefsTest, UseBeforeOpenLogsOnceAndWorksInMemory) {
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::isOpen());
  // This first use reports the error and sets up the in-memory store; the calls after it work on
  // that store without logging again.
  EXPECT_EQ(PlayerPrefs::GetInt("x", 7), 7);
  PlayerPrefs::SetInt("x", 3);
  PlayerPrefs::SetString("s", "v");
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 3);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "v");
  PlayerPrefs::DeleteKey("s");
  EXPECT_FALSE(PlayerPrefs::HasKey("s"));
  PlayerPrefs::Save();
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(PlayerPrefs::isOpen());

  EXPECT_EQ(countLines(log, LogLevel::Error), 1) << ::testing::PrintToString(log.texts());
  EXPECT_EQ(countLines(log, LogLevel::Error, "before open()"), 1);
  // With one error in total, this match and the one above are the same line: it names both the
  // cause and the fallback.
  EXPECT_EQ(countLines(log, LogLevel::Error, "in-memory"), 1);
  PlayerPrefs::close();
  PlayerPrefs::close();  // closing twice is harmless
  EXPECT_EQ(countLines(log, LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
