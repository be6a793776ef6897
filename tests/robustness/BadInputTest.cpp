// Hostile input never crashes the game or loses the player's data: numbers no
// field can hold, names over the file system's limit, nesting deep enough to
// end the stack, a store that cannot be written, a record stored as a number.
// Each case is a small fixture written here, so the table shows the input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <sqlite3.h>

#include "app/GameRegistration.h"
#include "persistence/SaveData.h"
#include "platform/Registration.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/data/JsonText.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Writes all openers, then all closers: nested("[", "]", 3) gives [[[]]]. It loops rather than
// recurses, so building a text 100,000 deep costs this process no stack.
std::string nested(const std::string& open, const std::string& close, int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// An object whose "children" nest `depth` objects deep.
std::string deepChildren(int depth) {
  // The innermost object gets an empty list. Each step adds two JSON levels, an object and an
  // array, so depth 100 makes 200 levels.
  return nested(R"({"name": "N", "children": [)", "]}", depth);
}

// A scratch asset folder that is the only asset root while it lives, so prefab names resolve to
// the fixtures written here and not to the game's. The constructor empties what a former run left;
// the destructor points the process-wide roots back at the real assets for the tests that follow.
struct AssetRoot {
  AssetRoot() {
    dir = fs::path(CARPARK_BINARY_DIR) / "badinput";
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    engine::Resources::setAssetRoots({dir.string()});
    registerGameComponents();
  }
  ~AssetRoot() { engine::Resources::setAssetRoots({CARPARK_ASSET_DIR, CARPARK_GENERATED_DIR}); }
  std::string write(const std::string& relative, const std::string& body) const {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(dir / relative) << body;
    return (dir / relative).string();
  }
  fs::path dir;
};

// Past the 255 bytes that common file systems allow for one name, so looking it up fails with a
// "name too long" error rather than a plain "not found".
const std::string kLongName(300, 'x');

}  // namespace

// Writes each case as a scene file, prepares it, checks it if it could be prepared, and compares
// the start of the first error. Naming the file, object and field is part of what is tested, not
// only the refusal.
TEST(BadInput, ScenesAndPrefabsAreRefusedByNameNeverAborted) {
  AssetRoot root;
  // The bad number sits in the prefab, yet the expected message names the scene and Cone1, the
  // object that uses the prefab.
  root.write("prefabs/HugeCone.json", R"({"name": "Cone", "position": [0, 1e400, 0]})");
  // Loop contains itself, so expanding it would never finish without a limit on prefab depth.
  root.write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"name": "Again", "prefab": "Loop"}]})");
  struct Case {
    const char* what;
    std::string body;
    std::string expected;  // after the file name; empty: the scene loads
    const char* file = nullptr;  // the file named, when not the scene's own
  };
  // The numbers fail at different widths: 1e400 is beyond a double (about 1.8e308), 1e39 fits a
  // double but not a float (about 3.4e38), and 18446744073709551615 is 2^64 - 1, far over 32 bits.
  // The position in this table also names the scene file, and the checks after the loop read
  // Case10 and Case11, so insert new cases after those two or adjust the names there.
  const Case cases[] = {
      {"1e400 in a scene", R"({"objects": [{"name": "Hud", "children": [{"name": "Clock", "components": [{"type": "Text", "fontSize": 1e400}]}]}]})",
       ": object 'Hud/Clock', field 'Text.fontSize': number out of range"},
      {"-1e400 in a float", R"({"objects": [{"name": "Bar", "components": [{"type": "Image", "fillAmount": -1e400}]}]})",
       ": object 'Bar', field 'Image.fillAmount': number out of the float range"},
      {"1e400 in a prefab", R"({"objects": [{"name": "Cone1", "prefab": "HugeCone"}]})",
       ": object 'Cone1', field 'position': number out of the float range in vec3"},
      {"unsigned 64-bit in an int", R"({"objects": [{"name": "Clock", "components": [{"type": "Text", "fontSize": 18446744073709551615}]}]})",
       ": object 'Clock', field 'Text.fontSize': integer out of the 32-bit range"},
      {"1e39 in a float", R"({"objects": [{"name": "Bar", "components": [{"type": "Image", "fillAmount": 1e39}]}]})",
       ": object 'Bar', field 'Image.fillAmount': number out of the float range"},
      {"1e39 in a position", R"({"objects": [{"name": "Far", "position": [1e39, 0, 0]}]})",
       ": object 'Far', field 'position': number out of the float range in vec3"},
      {"unsigned 64-bit in a binding", R"({"objects": [{"name": "B", "components": [{"type": "Button", "onClick": [{"target": "B", "component": "Button", "method": "x", "int": 18446744073709551615}]}]}]})",
       ": object 'B', field 'Button.onClick[0].int': integer out of the 32-bit range"},
      {"prefab name over 255 bytes", R"({"objects": [{"name": "P", "prefab": ")" + kLongName + R"("}]})",
       ": object 'P', field 'prefab': unknown prefab '" + kLongName + "'"},
      {"picture name over 255 bytes", R"({"objects": [{"name": "Pic", "components": [{"type": "Image", "sprite": ")" + kLongName + R"("}]}]})",
       ""},
      {"children 100,000 deep", R"({"objects": [)" + deepChildren(100000) + "]}", ": nested deeper than 256 levels"},
      {"children 100 deep", R"({"objects": [)" + deepChildren(100) + "]}", ": object 'N"},  // path continues; checked below
      {"a prefab inside itself", R"({"objects": [{"name": "L", "prefab": "Loop"}]})", ": object '", "prefabs/Loop.json"},  // message checked below
      // The ranges the game's authored numbers must keep.
      {"level Seconds 0", R"({"objects": [{"name": "GC", "components": [{"type": "QZ_GameController", "Levels": [{"Minutes": 1, "Seconds": 0}]}]}]})",
       ": object 'GC', field 'QZ_GameController.Levels[0].Seconds': out of range: 0 (10 to 60)"},
      {"level Minutes 61", R"({"objects": [{"name": "GC", "components": [{"type": "QZ_GameController", "Levels": [{"Minutes": 61, "Seconds": 10}]}]}]})",
       ": object 'GC', field 'QZ_GameController.Levels[0].Minutes': out of range: 61 (0 to 60)"},
      {"reward tier from 0 %", R"({"objects": [{"name": "GC", "components": [{"type": "QZ_GameController", "Levels": [{"Seconds": 30, "RewardLevels": [{"MinTime": 0, "MaxTime": 100}]}]}]}]})",
       ": object 'GC', field 'QZ_GameController.Levels[0].RewardLevels[0].MinTime': out of range: 0 (1 to 100)"},
      {"negative reward", R"({"objects": [{"name": "GC", "components": [{"type": "QZ_GameController", "Levels": [{"Seconds": 30, "RewardLevels": [{"MinTime": 1, "MaxTime": 100, "RewardInfo": [{"RewardType": "Coins", "RewardAmount": -5}]}]}]}]}]})",
       ": object 'GC', field 'QZ_GameController.Levels[0].RewardLevels[0].RewardInfo[0].RewardAmount': out of range: -5 (at least 0)"},
      {"negative wait", R"({"objects": [{"name": "S", "components": [{"type": "QZ_SplashScreen", "WaitTime": -1.5}]}]})",
       ": object 'S', field 'QZ_SplashScreen.WaitTime': out of range: -1.5 (at least 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Since c refers into the array, the pointer difference is the case's index: the first row
    // becomes Case0.json.
    std::string path = root.write("scenes/Case" + std::to_string(&c - cases) + ".json", c.body);
    std::vector<std::string> errors;
    auto prepared = engine::JsonSceneSource::prepareFile(path, errors);
    // A scene that cannot be prepared keeps the errors from prepareFile(); one that can is judged
    // by check() alone, whose result replaces them.
    if (prepared) errors = engine::JsonSceneSource::check(*prepared);
    if (c.expected.empty()) {
      // The streamed part is evaluated only when the expectation fails, so front() is never called
      // on an empty list.
      EXPECT_TRUE(errors.empty()) << errors.front();
      continue;
    }
    ASSERT_FALSE(errors.empty());
    std::string file = c.file ? (root.dir / c.file).string() : path;
    // rfind with position 0 tests for a prefix, so a message may go on after the expected text, as
    // the path of the 100-deep case does. The printed part is cut because some messages carry very
    // long names or paths.
    EXPECT_EQ(errors[0].rfind(file + c.expected, 0), 0u) << "got: " << errors[0].substr(0, 300);
  }
  // The two depth limits have messages of their own, not "unknown prefab".
  std::vector<std::string> errors;
  // Reads again the file the loop left behind. Its 100 objects make 202 JSON levels with the outer
  // object and array, which is under the 256 the text may have but over the 64 nested objects
  // allowed, so the object limit is the one that answers.
  engine::JsonSceneSource::prepareFile(root.dir.string() + "/scenes/Case10.json", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("field 'children': nested deeper than 64 objects"), std::string::npos) << errors[0];
  errors.clear();
  engine::JsonSceneSource::prepareFile(root.dir.string() + "/scenes/Case11.json", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("field 'prefab': prefab 'Loop' nested deeper than 8 prefabs"), std::string::npos) << errors[0];
}

// The same object limit has to hold for JSON that is already parsed and comes from no scene file.
// Here the refusal is a null result and a log line instead of an error list.
TEST(BadInput, ObjectsBuiltFromJsonStopAtTheDepthLimit) {
  engine::World world;
  engine::registerPlatformComponents();
  // Has to exist before the call below, or the message would not be captured.
  LogCapture log;
  EXPECT_EQ(engine::instantiateObjectJson(engine::Json::parse(deepChildren(100)), "snippet"), nullptr);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().front().text.find("nested deeper than 64 objects"), std::string::npos) << log.lines().front().text;
}

// Loads one unreadable record per case and expects four things: fresh values in memory, an error
// in the log, a copy under kUnreadableKey and the original entry unchanged.
TEST(BadInput, StoredRecordsThatCannotBeReadAreKeptAsideAndNotOverwritten) {
  struct Case {
    const char* what;
    engine::PrefValue stored;
    // The text expected in the copy. A stored number is kept as its text, so the int 12345 becomes
    // "12345" and the float 2.5 becomes "2.5".
    std::string keptAside;
    std::string problem;
  };
  const Case cases[] = {
      {"1e400 coins", engine::PrefValue(std::string(R"({"Level":3,"Coins":1e400})")), R"({"Level":3,"Coins":1e400})",
       "field 'Coins': number out of range"},
      {"unsigned 64-bit coins", engine::PrefValue(std::string(R"({"Level":3,"Coins":18446744073709551615})")),
       R"({"Level":3,"Coins":18446744073709551615})", "field 'Coins': integer out of the 32-bit range"},
      {"nested 1,000 deep", engine::PrefValue(nested("[", "]", 1000)), nested("[", "]", 1000),
       "nested deeper than 256 levels"},
      {"stored as an int", engine::PrefValue(std::int32_t{12345}), "12345", "stored as a number, not a text"},
      {"stored as a float", engine::PrefValue(2.5f), "2.5", "stored as a number, not a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto owned = std::make_unique<engine::MemoryPrefStore>(engine::PrefEntries{{SaveData::kStoreKey, c.stored}});
    // PlayerPrefs owns the store after the move and close() ends its use, so every look at the
    // entries comes before close().
    engine::MemoryPrefStore* store = owned.get();
    engine::PlayerPrefs::open(std::move(owned));
    // SaveData is shared by the whole process; without this, a record from the case before could
    // pass for the loaded one.
    SaveData::clearInstance();
    LogCapture log;
    SaveData::Load();
    const SaveData& record = SaveData::Instance();
    EXPECT_EQ(record.Coins, 0) << "what could not be read takes the fresh value";
    bool reported = false;
    for (auto& l : log.lines()) reported |= l.level == LogLevel::Error && l.text.find(c.problem) != std::string::npos;
    EXPECT_TRUE(reported) << c.problem;
    // Looks in the store itself and not through PlayerPrefs, so a copy that was only cached would
    // fail here.
    auto kept = store->entries().find(SaveData::kUnreadableKey);
    ASSERT_NE(kept, store->entries().end()) << "the copy is flushed to the store";
    ASSERT_NE(kept->second.asString(), nullptr);
    EXPECT_EQ(*kept->second.asString(), c.keptAside);
    EXPECT_EQ(store->entries().at(SaveData::kStoreKey), c.stored) << "loading overwrites nothing";
    engine::PlayerPrefs::close();
    SaveData::clearInstance();
  }
}

// Covers rows whose type column and value disagree, or whose type is unknown. PrefValue cannot
// express such a row, so each is inserted with plain SQL, then loaded, saved over and read back
// from a newly opened store.
TEST(BadInput, StoredRowsOfATypeTheStoreCannotReadAreKeptAsideAndNotOverwritten) {
  const std::string json = R"({"Level":5,"Coins":12345})";
  struct Case {
    const char* what;
    // Both go into the statement as they stand, so a text brings its own quotes while NULL and
    // CAST(...) remain SQL. The JSON can be quoted this simply because it contains no single
    // quote.
    std::string type, value;  // SQL literals of the row's type and value columns
    std::string keptAside;
  };
  const Case cases[] = {
      {"type int, text value", "0", "'" + json + "'", json},  {"type float, text value", "1", "'" + json + "'", json},
      {"unknown type 3", "3", "'" + json + "'", json},          {"unknown type -1", "-1", "'" + json + "'", json},
      {"type text, blob value", "2", "CAST('" + json + "' AS BLOB)", json},
      {"type text, integer value", "2", "42", "42"},          {"type text, null value", "2", "NULL", ""},
  };
  const fs::path dir = fs::path(CARPARK_BINARY_DIR) / "badinput-rows";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a new database, so no row or kept copy of the case before can satisfy
    // its checks.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    { engine::SqlitePrefStore made(path); }  // the table, as the game makes it
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The key is spelled out and has to equal SaveData::kStoreKey, or Load() would not meet this
    // row.
    const std::string insert = "INSERT INTO prefs(key, type, value) VALUES('SaveData', " + c.type + ", " + c.value + ")";
    EXPECT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closed before the game's store opens the file, so that two connections do not compete for
    // it.
    sqlite3_close(db);

    engine::PlayerPrefs::open(std::make_unique<engine::SqlitePrefStore>(path));
    SaveData::clearInstance();
    LogCapture log;
    SaveData::Load();
    bool reported = false;
    for (auto& l : log.lines())
      reported |= l.level == LogLevel::Error && l.text.find(SaveData::kUnreadableKey) != std::string::npos;
    EXPECT_TRUE(reported) << "the log says where the row went";
    SaveData::Instance().Save();  // the main menu's first save
    engine::PlayerPrefs::close();
    SaveData::clearInstance();

    // A second store on the same file sees only what reached the disk, not what PlayerPrefs held
    // in memory.
    engine::SqlitePrefStore reopened(path);
    std::optional<engine::PrefValue> kept;
    for (auto& [key, value] : reopened.loadAll())
      if (key == SaveData::kUnreadableKey) kept = value;
    ASSERT_TRUE(kept) << "the row's text outlives the save that replaced it";
    EXPECT_EQ(kept, engine::PrefValue(c.keptAside));
  }
}

namespace {
// Root writes through any permission bit, and CI runs as root: a read-only
// folder is only read-only to an ordinary user, so the check runs as one.
template <class F>
void runUnprivileged(F&& check) {
  // An ordinary user is already bound by the permission bits, so the check runs right here without
  // a child.
  if (getuid() != 0) return check();
  // Output still buffered at the fork would exist in both processes and could be printed twice.
  std::fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: once the user is no longer root, the process may not change its group.
    // Exit code 3 marks a failed switch, apart from the 1 of a failed check.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    check();
    // Failures recorded in the child stay in its own memory, so the exit code carries the verdict
    // to the parent. _exit also skips the exit handlers inherited from the parent and keeps the
    // child from running the remaining tests.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit code, so a crash in the check is caught here before the
  // code is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the check failed in the unprivileged child (see above)";
}
}  // namespace

TEST(BadInput, ReadOnlyDataFolderIsReadAndPlayedWithOneMessage) {
  // Under the system's temporary folder: the unprivileged check must reach it
  // wherever the build lives (a clone under /root is closed to other users).
  std::string pattern = (fs::temp_directory_path() / "carpark-readonly-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const std::string db = (dir / "prefs.db").string();
  {
    // The database and its record are made while the folder can still be written, and closed so
    // that nothing is pending when the permissions change.
    engine::PlayerPrefs::open(std::make_unique<engine::SqlitePrefStore>(db));
    engine::PlayerPrefs::SetString(SaveData::kStoreKey, R"({"Level":4,"Coins":250})");
    engine::PlayerPrefs::close();
  }
  // The folder loses its write bits as well as the file, because SQLite creates its journal beside
  // the database. The execute bits stay, since without them the file inside could not be opened.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // The unprivileged child is neither the owner nor in the group, so it depends on the read bit
  // for others.
  fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  runUnprivileged([&] {
    LogCapture log;
    engine::PlayerPrefs::open(std::make_unique<engine::SqlitePrefStore>(db));
    SaveData::clearInstance();
    SaveData::Load();
    EXPECT_EQ(SaveData::Instance().Level, 4) << "the stored progress is read";
    EXPECT_EQ(SaveData::Instance().Coins, 250);
    SaveData::Instance().Coins = 300;
    SaveData::Instance().Save();  // a won level: played on in memory
    SaveData::Instance().Save();
    engine::PlayerPrefs::close();
    // Counted after close(), so an error raised while closing would count as well. The counter
    // rises only on error lines, which leaves the first of them in first.
    int errors = 0;
    std::string first;
    for (auto& l : log.lines())
      if (l.level == LogLevel::Error && ++errors == 1) first = l.text;
    EXPECT_EQ(errors, 1) << "one message, not one per save";
    EXPECT_NE(first.find("nothing will be saved"), std::string::npos) << first;
    SaveData::clearInstance();
  });
  // Deleting a file needs write permission on its folder, not on the file, so only the folder gets
  // it back.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  fs::remove_all(dir);
}

// Runs the real program once per value and expects exit code 1 and a message quoting the value as
// typed. 1e40 is finite as a double but too large for a float, and nan compares false with
// everything, so a plain "not above 0" and a plain "0 or below" test would treat it differently.
TEST(BadInput, SecondsThatNeverEndAreRefused) {
  for (const char* value : {"inf", "infinity", "1e40", "nan", "-1"}) {
    // popen hands over standard output only; the redirection adds standard error, so the message
    // is found on either.
    std::string command = std::string(CARPARK_BINARY_DIR) + "/carpark --headless --seconds " + value + " 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    // Called once the output has been read to its end, so the program cannot stall on a full pipe.
    // The result is a wait status, which is why the exit code has to be extracted from it.
    int status = pclose(out);
    EXPECT_EQ(WEXITSTATUS(status), 1) << value;
    EXPECT_NE(text.find(std::string("--seconds needs a number above 0, not '") + value + "'"), std::string::npos)
        << value << ": " << text;
  }
}
