// The twelve levels expand to the objects and records they expanded to when
// the golden file was written, object by object. After a deliberate change to
// a level file or to what a piece expands to, write the golden again with
//   CARPARK_WRITE_LEVEL_GOLDEN=1 build/tests/test_gameplay --gtest_filter='LevelExpansion.*'
// and read its diff before committing it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

#include "gameplay/levels/LevelCatalogue.h"
#include "platform/core/Resources.h"

using level_file::Json;

namespace {

const std::string kGolden = std::string(CARPARK_FIXTURE_DIR) + "/levels/expansion.json";

// Every level object, record and bonus the gameplay scene gets from the level files.
Json expandedLevels() {
  auto file = engine::Resources::locateAsset("scenes/Gameplay.json");
  Json objects = Json::parse(*engine::Resources::readFile(*file))["objects"];
  const size_t authored = objects.size();
  level_file::expandIntoScene(objects);
  Json controller;
  for (const Json& o : objects)
    for (const Json& c : o.value("components", Json::array()))
      if (c.value("type", "") == "QZ_GameController") controller = c;
  Json levels = Json::array();
  for (size_t i = 0; i < controller["Levels"].size(); ++i)
    levels.push_back({{"object", objects[authored + i]},
                      {"record", controller["Levels"][i]},
                      {"bonus", controller["LevelBonus"][i]}});
  return levels;
}

// The first difference of two JSON values, as a path; empty when they agree.
// Numbers agree to a millionth: the arithmetic of a placement may be reordered.
std::string firstDifference(const Json& want, const Json& got, const std::string& path) {
  if (want.is_number() && got.is_number()) {
    double a = want.get<double>(), b = got.get<double>();
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a)) ? ""
                                                                  : path + ": " + want.dump() + " became " + got.dump();
  }
  if (want.type() != got.type()) return path + ": " + want.dump() + " became " + got.dump();
  if (want.is_array()) {
    if (want.size() != got.size())
      return path + ": " + std::to_string(want.size()) + " entries became " + std::to_string(got.size());
    for (size_t i = 0; i < want.size(); ++i)
      if (auto d = firstDifference(want[i], got[i], path + "[" + std::to_string(i) + "]"); !d.empty()) return d;
    return "";
  }
  if (want.is_object()) {
    for (auto it = want.begin(); it != want.end(); ++it) {
      std::string at =
          path + "/" +
          (it.value().is_object() && it.value().contains("name") ? it.value()["name"].get<std::string>() : it.key());
      if (!got.contains(it.key())) return at + ": missing";
      if (auto d = firstDifference(it.value(), got[it.key()], at); !d.empty()) return d;
    }
    for (auto it = got.begin(); it != got.end(); ++it)
      if (!want.contains(it.key())) return path + "/" + it.key() + ": new";
    return "";
  }
  return want == got ? "" : path + ": " + want.dump() + " became " + got.dump();
}

}  // namespace

TEST(LevelExpansion, EveryLevelExpandsAsTheGoldenFileSays) {
  Json got = expandedLevels();
  if (std::getenv("CARPARK_WRITE_LEVEL_GOLDEN")) {
    std::ofstream(kGolden) << got.dump(1) << "\n";
    GTEST_SKIP() << "wrote " << kGolden;
  }
  std::ifstream in(kGolden);
  ASSERT_TRUE(in) << "no golden file " << kGolden;
  Json want = Json::parse(in);
  ASSERT_EQ(want.size(), 12u);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const std::string level = "level " + std::to_string(i + 1);
    EXPECT_EQ(firstDifference(want[i]["bonus"], got[i]["bonus"], level + " bonus"), "");
    EXPECT_EQ(firstDifference(want[i]["record"], got[i]["record"], level + " record"), "");
    // Child by child, so a difference names the object it lies in.
    const Json& wantChildren = want[i]["object"]["children"];
    const Json& gotChildren = got[i]["object"]["children"];
    ASSERT_EQ(gotChildren.size(), wantChildren.size()) << level;
    for (size_t c = 0; c < wantChildren.size(); ++c)
      EXPECT_EQ(firstDifference(wantChildren[c], gotChildren[c], level + "/" + wantChildren[c].value("name", "?")), "");
    Json wantRest = want[i]["object"], gotRest = got[i]["object"];
    wantRest.erase("children");
    gotRest.erase("children");
    EXPECT_EQ(firstDifference(wantRest, gotRest, level), "");
  }
}
