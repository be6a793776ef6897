// Random edits of the game's own level files (seeded, so a failure repeats):
// whatever an edit does, the level either plays as a whole level or is locked
// with one error naming it; the game never crashes, never builds more than a
// level's ceiling of objects while it loads, and never writes the store.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "gameplay/QZ_GameController.h"
#include "gameplay/levels/LevelCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "support/AssetRoots.h"
#include "support/AssetTree.h"
#include "support/GameWorld.h"

using level_file::Json;

namespace {

constexpr int kEdits = 300;

// Every value of the level by its JSON pointer, containers included.
void pathsOf(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
  out.push_back(at);
  if (j.is_object())
    for (auto it = j.begin(); it != j.end(); ++it) pathsOf(it.value(), at / it.key(), out);
  else if (j.is_array())
    for (size_t i = 0; i < j.size(); ++i) pathsOf(j[i], at / i, out);
}

// One edit a designer's slip (or a hostile file) could make at a random place.
std::string edit(Json& level, std::mt19937& rng) {
  std::vector<Json::json_pointer> paths;
  pathsOf(level, Json::json_pointer(), paths);
  const Json::json_pointer at = paths[std::uniform_int_distribution<size_t>(1, paths.size() - 1)(rng)];
  Json& v = level[at];
  static const std::vector<Json> replacements = {Json(0),
                                                 Json(-1),
                                                 Json(4294967297LL),
                                                 Json(1e300),
                                                 Json(0.5),
                                                 Json(1000),
                                                 Json(-100000),
                                                 Json("x"),
                                                 Json(""),
                                                 Json("a/b"),
                                                 Json(true),
                                                 Json(nullptr),
                                                 Json::array(),
                                                 Json::object(),
                                                 Json("park"),
                                                 Json("gate"),
                                                 Json("fail"),
                                                 Json::array({1e6, 0}),
                                                 Json::array({0, 4})};
  const int how = std::uniform_int_distribution<int>(0, 4)(rng);
  if (how == 0 && v.is_number()) {
    static const double factors[] = {-1, 0, 0.5, 2, 10, 1000};
    v = v.get<double>() * factors[std::uniform_int_distribution<int>(0, 5)(rng)];
    return "scale " + at.to_string();
  }
  if (how == 1 && at.parent_pointer() != Json::json_pointer()) {
    Json& parent = level[at.parent_pointer()];
    if (parent.is_array())
      parent.erase(std::stoul(at.back()));
    else
      parent.erase(at.back());
    return "delete " + at.to_string();
  }
  if (how == 2 && level[at.parent_pointer()].is_array()) {
    level[at.parent_pointer()].push_back(Json(v));
    return "repeat " + at.to_string();
  }
  v = replacements[std::uniform_int_distribution<size_t>(0, replacements.size() - 1)(rng)];
  return "replace " + at.to_string() + " with " + v.dump();
}

int objectsIn(const engine::GameObject& o) {
  int n = 1;
  for (auto* child : o.transform().children()) n += objectsIn(child->gameObject());
  return n;
}

}  // namespace

TEST(LevelEdits, AnEditedLevelPlaysWholeOrIsLockedWithOneNamedError) {
  gametest::AssetTree tree("edits");
  gametest::ScopedAssetRoots roots(tree.roots(), gametest::ScopedAssetRoots::Only);
  std::mt19937 rng(20270103);
  int played = 0, locked = 0;
  for (int i = 0; i < kEdits; ++i) {
    const int n = std::uniform_int_distribution<int>(1, 12)(rng);
    const std::string file = level_file::levelPath(n);
    const std::string original = *engine::Resources::readFile(tree.file(file).string());
    Json level = Json::parse(original);
    std::string what = edit(level, rng);
    if (rng() % 3 == 0) what += ", " + edit(level, rng);
    SCOPED_TRACE("edit " + std::to_string(i) + " of level " + std::to_string(n) + ": " + what);
    tree.write(file, level.dump());
    // The gameplay scene loads for another level, whatever this one holds.
    const int other = n % 12 + 1;
    std::vector<std::string> errors;
    {
      auto store = std::make_unique<engine::MemoryPrefStore>();
      engine::MemoryPrefStore* written = store.get();
      engine::LogCapture log;
      gametest::GameWorld g(std::move(store));
      g.startLevel(other);
      g.step(0.1f);
      EXPECT_EQ(written->transactionCount(), 0) << "the store was written";
      for (auto& line : log.lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
      ASSERT_TRUE(g.controller().level()->LevelObject);
      EXPECT_EQ(g.controller().level()->LevelObject->name(), "Level_" + std::to_string(other));
      EXPECT_FALSE(g.controller().level()->Objectives.empty());
    }
    if (!level_file::isPlayable(n)) {
      // Locked in level selection, with one error that names the file.
      ++locked;
      ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[1]);
      EXPECT_EQ(errors[0].rfind("Level " + std::to_string(n) + " cannot be played (", 0), 0u) << errors[0];
      EXPECT_NE(errors[0].find("the first: " + file), std::string::npos) << errors[0];
    } else {
      ++played;
      EXPECT_TRUE(errors.empty()) << errors.front();
      auto store = std::make_unique<engine::MemoryPrefStore>();
      engine::MemoryPrefStore* written = store.get();
      engine::LogCapture log;
      gametest::GameWorld g(std::move(store));
      g.startLevel(n);
      QZ_GameController& c = g.controller();
      ASSERT_TRUE(c.level()->LevelObject);
      EXPECT_EQ(c.level()->LevelObject->name(), "Level_" + std::to_string(n));
      EXPECT_FALSE(c.level()->Objectives.empty());
      EXPECT_LE(objectsIn(*c.level()->LevelObject), level_file::kMaxObjects + 1);
      g.step(0.5f);
      for (auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
      EXPECT_EQ(written->transactionCount(), 0) << "the store was written";
    }
    tree.write(file, original);
  }
  // The edits reached both ways out; a generator that only ever broke levels would prove half.
  EXPECT_GT(played, kEdits / 10);
  EXPECT_GT(locked, kEdits / 10);
  std::printf("%d edited levels played, %d locked\n", played, locked);
}
