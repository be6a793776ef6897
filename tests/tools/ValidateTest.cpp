// The validator on a copy of the game's assets: it checks the tree it is
// given, reads level files given by name as level files, and fails (naming
// the file, piece and field) where the game would lock a level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/AssetTree.h"
#include "support/ProgramRun.h"

TEST(Validate, ChecksTheTreeItIsGivenAndReadsLevelFilesAsLevelFiles) {
  struct Case {
    const char* what;
    const char* level;     // the file changed, relative to the tree ("" for none)
    const char* text;      // its new text; nullptr deletes it
    const char* argument;  // relative to the tree
    int status;
    const char* says;
  } cases[] = {
      {"the game's own tree", "", nullptr, ".", 0, "ok 12 level files"},
      {"its scenes folder, as CI gives it", "", nullptr, "scenes", 0, "ok 12 level files"},
      {"a deleted level", "levels/level5.json", nullptr, ".", 1,
       "levels/level5.json: missing: the game plays this level"},
      {"a deleted level, through the scenes folder", "levels/level5.json", nullptr, "scenes", 1,
       "levels/level5.json: missing: the game plays this level"},
      {"a wrong type in the tree", "levels/level3.json", R"({"setting": 5})", ".", 1,
       "levels/level3.json: level, field 'setting': expected day or night, found 5"},
      {"a level file by name", "", nullptr, "levels/level7.json", 0, "levels/level7.json"},
      {"a faulty level file by name", "levels/level3.json", R"({"Minutes": 4294967297})", "levels/level3.json", 1,
       "levels/level3.json: level, field 'Minutes': integer out of the 32-bit range"},
      {"a level beyond the game's count", "levels/level13.json", "{}", ".", 1,
       "levels/level13.json: the game plays 12 levels (PlayableLevels of the gameplay scene)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gametest::AssetTree tree("validate");
    if (*c.level) {
      if (c.text)
        tree.write(c.level, c.text);
      else
        std::filesystem::remove(tree.file(c.level));
    }
    auto [output, status] = gametest::runValidate(tree.file(c.argument).string());
    EXPECT_EQ(status, c.status) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
  }
}
