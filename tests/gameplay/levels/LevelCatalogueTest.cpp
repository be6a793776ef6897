// The catalogue of levels on a copy of the game's assets with one file broken:
// the numbering holds, a missing or faulty level shows locked in level
// selection with one error naming it, and a spoilt text table costs no level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "frontend/QZ_LevelSelection.h"
#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/levels/LevelCatalogue.h"
#include "persistence/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"
#include "support/AssetRoots.h"
#include "support/AssetTree.h"
#include "support/ChildRun.h"
#include "support/GameWorld.h"

using gametest::AssetTree;
using gametest::GameWorld;
using gametest::ScopedAssetRoots;

namespace {

// What level selection opens, with every level the record allows open.
std::vector<int> openInLevelSelection(int buttons) {
  GameWorld g;
  GameManager::Instance().Initialized = true;
  SaveData::Load();
  SaveData::Instance().Level = buttons;
  engine::GameObject& panel = engine::GameObject::Create("LevelsPanel");
  for (int i = 1; i <= buttons; ++i) {
    engine::GameObject& b = engine::GameObject::Create(std::to_string(i));
    b.transform().SetParent(&panel.transform(), false);
    b.AddComponent<engine::Button>();
    engine::GameObject::Create("Lock").transform().SetParent(&b.transform(), false);
  }
  auto& sel = engine::GameObject::Create("LevelSelection").AddComponent<QZ_LevelSelection>();
  sel.LevelsPanel = &panel;
  sel.PlayableLevels = buttons;
  g.world.frame(GameWorld::kFrame);
  std::vector<int> open;
  for (size_t p = 0; p < sel.levelButtons().size(); ++p)
    if (sel.levelButtons()[p]->interactable) open.push_back(int(p) + 1);
  return open;
}

int errorsIn(const engine::LogCapture& log) {
  int errors = 0;
  for (auto& line : log.lines()) errors += line.level == engine::LogLevel::Error;
  return errors;
}

// Gives the game's own levels back to the catalogue however the test ends.
struct CatalogueRestored {
  ~CatalogueRestored() { level_file::checkAll(); }
};

}  // namespace

TEST(LevelCatalogue, AMissingOrFaultyLevelShowsLockedAndTheOthersKeepTheirNumbers) {
  struct Case {
    const char* what;
    const char* level5;  // the file's text; nullptr deletes it
    const char* error;
  } cases[] = {
      {"deleted", nullptr,
       "Level 5 cannot be played (1 fault), the first: levels/level5.json: missing: the game plays this level"},
      {"a wrong type", R"({"setting": 5})",
       "Level 5 cannot be played (3 faults), the first: levels/level5.json: level, field 'setting': expected day or "
       "night, found 5"},
      {"cut short", R"({"isTimeBased": tr)",
       "Level 5 cannot be played (1 fault), the first: levels/level5.json: malformed JSON: "
       "[json.exception.parse_error.101] "
       "parse error at line 1, column 19: syntax error while parsing value - invalid literal; last read: "
       "'\"isTimeBased\": tr'"},
  };
  CatalogueRestored restored;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AssetTree tree("catalogue");
    if (c.level5)
      tree.write("levels/level5.json", c.level5);
    else
      std::filesystem::remove(tree.file("levels/level5.json"));
    ScopedAssetRoots roots(tree.roots(), ScopedAssetRoots::Only);
    {
      engine::LogCapture log;
      GameWorld g;
      g.startLevel(8);
      EXPECT_EQ(errorsIn(log), 1);
      EXPECT_TRUE(log.contains(c.error)) << (log.texts().empty() ? "" : log.texts().front());
      EXPECT_EQ(g.controller().level()->LevelObject->name(), "Level_8");
      EXPECT_FALSE(g.controller().level()->Objectives.empty()) << "level 8 plays as written";
    }
    EXPECT_FALSE(level_file::isPlayable(5));
    EXPECT_TRUE(level_file::isPlayable(6));
    EXPECT_EQ(openInLevelSelection(12), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}));
  }
}

// In a process of its own, so that nothing read the good text table before.
TEST(LevelCatalogue, ASpoiltTextTableCostsNoLevel) {
  for (const char* table : {"", "\x01\x02 not a table at all", "level1.goal1 = "}) {
    AssetTree tree("lang");
    tree.write("Resources/My/lang.txt", table);
    auto [output, passed] = gametest::runCaseInChild("CARPARK_TREE='" + tree.root().string() + "'",
                                                     "LevelCatalogueChild.EveryLevelPlaysOnTheTreeGiven");
    EXPECT_TRUE(passed) << output;
  }
}

TEST(LevelCatalogueChild, EveryLevelPlaysOnTheTreeGiven) {
  const char* tree = std::getenv("CARPARK_TREE");
  if (!tree) GTEST_SKIP() << "run by ASpoiltTextTableCostsNoLevel";
  auto roots = engine::Resources::assetRoots();
  roots.front() = tree;
  ScopedAssetRoots scoped(roots, ScopedAssetRoots::Only);
  engine::LogCapture log;
  // Level selection asks before the gameplay scene is ever read, then the level is played.
  EXPECT_EQ(openInLevelSelection(12), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  GameWorld g;
  g.startLevel(1);
  EXPECT_EQ(errorsIn(log), 0) << (log.texts().empty() ? "" : log.texts().front());
  EXPECT_FALSE(g.controller().level()->Objectives.empty());
}
