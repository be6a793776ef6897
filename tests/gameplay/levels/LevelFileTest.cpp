/*
 * Checks how a level's JSON is expanded into a level object, a record, a bonus and a list of
 * faults. The first tests work on one small level held in the code: they expand it as it stands,
 * then with a change made to it, and compare the names, positions and fault texts that come back.
 * The later ones read the game's own level files and start levels in a game world. Those depend on
 * state the whole process shares, the asset roots and the verdicts behind isPlayable, so the test
 * that puts a broken level in front of the real ones has to set the roots back and run checkAll
 * again before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <unistd.h>

#include "gameplay/levels/LevelCatalogue.h"
#include "gameplay/QZ_GameController.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Light.h"
#include "support/GameWorld.h"

using level_file::Json;

namespace {

// Fixed surroundings for the expansion, so the expected texts do not move when the game's cars or
// its text table change.
level_file::Context context() {
  level_file::Context ctx;
  // Width, then length. The bay faults quote this size as "1.8 x 4.2 m", so a change here means
  // changing those texts too.
  ctx.biggestCar = {1.8f, 4.2f};
  // The only keys that count as present. The case that uses "t.none" relies on its absence here
  // and on the check being switched on below.
  ctx.instructionKeys = {"t.gate", "t.park"};
  ctx.checkInstructionKeys = true;
  return ctx;
}

// A small sound level; each fault case changes one thing of it.
Json sound() {
  // The order of the entries matters to the fault texts, which count from one: the road is piece
  // 1, the cones piece 2, the parked car piece 3, and a piece that a case appends becomes piece 4.
  // Likewise the gate is objective 1 and the bay objective 2. The parked car stands 2.9 m along z
  // from the bay's centre, near enough that moving it to z -29 puts it in the bay.
  return Json::parse(R"({
    "isTimeBased": true, "Minutes": 0, "Seconds": 45, "GiveReward": true,
    "RewardLevels": [{"MinTime": 1, "MaxTime": 100, "RewardInfo": [{"RewardType": "Coins", "RewardAmount": 10}]}],
    "LevelBonus": 25,
    "spawn": {"at": [0, 4], "heading": 0},
    "Objectives": [
      {"Instruction": "t.gate", "piece": "gate", "at": [0, -20]},
      {"Instruction": "t.park", "piece": "park", "name": "Target", "at": [6, -30], "heading": 90, "isPickUp": true}
    ],
    "pieces": [
      {"piece": "road", "at": [0, -20], "length": 40, "width": 7},
      {"piece": "cone", "name": "Slalom", "at": [1, -5], "count": 3, "step": [-1, -4]},
      {"piece": "parked", "color": "blue", "at": [6.2, -27.1], "heading": 92}
    ]
  })");
}

// Expands the level as number 4 and returns its faults as plain texts, in the order expand lists
// them. The path passed in is the one the texts begin with.
std::vector<std::string> faultsOf(const Json& level) {
  std::vector<std::string> texts;
  for (auto& f : level_file::expand(level, 4, "levels/level4.json", context()).faults) texts.push_back(f.text());
  return texts;
}

}  // namespace

// Follows the sound level through expand: first the children of the level object, then the record
// that points at them by path.
TEST(LevelFile, ExpandsIntoTheLevelObjectAndItsRecord) {
  auto e = level_file::expand(sound(), 4, "levels/level4.json", context());
  ASSERT_TRUE(e.faults.empty()) << e.faults.front().text();
  EXPECT_EQ(e.object["name"], "Level_4");
  // Keyed by name so that the checks do not depend on the order of the children. A name that is
  // absent makes at() throw, which fails the test.
  std::map<std::string, Json> byName;
  for (auto& c : e.object["children"]) byName[c["name"].get<std::string>()] = c;
  // The file gives only x and z, here 0 and 4; the height of 0.1 is filled in by the expansion.
  EXPECT_EQ(byName.at("Spawn")["position"], Json::parse("[0.0, 0.1, 4.0]"));
  // A row of three cones, each one step on from the last.
  ASSERT_TRUE(byName.count("Slalom2"));
  // Two steps on from the first cone: x is 1 + 2 * -1 = -1 and z is -5 + 2 * -4 = -13. The objects
  // of a row count from 0, so the last of three is Slalom2.
  EXPECT_EQ(byName.at("Slalom2")["position"], Json::parse("[-1.0, 0.0, -13.0]"));
  EXPECT_EQ(byName.at("Slalom0")["prefab"], "Visual/Cone");
  // A piece without a name of its own is called after its kind and its place in the list, counted
  // from one. The color field picks the prefab.
  EXPECT_EQ(byName.at("Parked3")["prefab"], "Visual/ParkedCar_Blue");
  // A 40 m road is four tiles of 10 m.
  EXPECT_EQ(byName.at("Road1")["children"].size(), 4u);
  // A heading is a turn in degrees about the vertical axis, the middle one of the three.
  EXPECT_EQ(byName.at("Target")["rotation"], Json::parse("[0.0, 90.0, 0.0]"));
  EXPECT_EQ(e.bonus, 25);

  // The record names objects by their path from the level object, so the names checked above and
  // the paths checked here have to agree.
  const Json& r = e.record;
  EXPECT_EQ(r["LevelObject"], "Level_4");
  EXPECT_EQ(r["playerCar"][0]["SpawnPoint"], "Level_4/Spawn");
  ASSERT_EQ(r["Objectives"].size(), 2u);
  // The gate has no name in the file and gets one from its place among the objectives, while the
  // bay keeps the name it was given.
  EXPECT_EQ(r["Objectives"][0]["FinishPoint"], "Level_4/Objective1");
  EXPECT_EQ(r["Objectives"][1]["FinishPoint"], "Level_4/Target");
  EXPECT_EQ(r["Objectives"][1]["Instruction"], "t.park");
  EXPECT_EQ(r["Seconds"], 45);
  EXPECT_EQ(r["RewardLevels"][0]["RewardInfo"][0]["RewardAmount"], 10);
}

// Each case makes one change to a fresh sound level and expects one exact fault text. The texts
// are compared whole, so rewording a message or changing a limit in the expansion means editing
// the case here as well.
TEST(LevelFile, EveryFaultNamesTheFileThePieceAndTheField) {
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    const char* fault;
  };
  // Places in a row count from one in the texts, though the objects count from 0. In the case of
  // the spawn in a cone, a car 1.8 m wide and 4.2 m long at (1.5, -6) covers x 0.6 to 2.4 and z
  // -8.1 to -3.9. The first cone at (1, -5) is within that, and it is reported as #1 although its
  // object is Slalom0.
  const std::vector<Case> cases = {
      {"unknown kind", [](Json& l) { l["pieces"][1]["piece"] = "pylon"; },
       "levels/level4.json: piece 2 (pylon), field 'piece': unknown kind 'pylon'"},
      {"a misspelt value", [](Json& l) { l["pieces"][0]["lenght"] = 3; },
       "levels/level4.json: piece 1 (road), field 'lenght': unknown field for a road"},
      {"no seconds", [](Json& l) { l["Seconds"] = 0; },
       "levels/level4.json: level, field 'Seconds': out of range: 0 (10 to 60)"},
      {"too many seconds", [](Json& l) { l["Seconds"] = 61; },
       "levels/level4.json: level, field 'Seconds': out of range: 61 (10 to 60)"},
      {"no instruction", [](Json& l) { l["Objectives"][1].erase("Instruction"); },
       "levels/level4.json: objective 2 (park), field 'Instruction': every objective needs an instruction"},
      {"an instruction the table lacks", [](Json& l) { l["Objectives"][0]["Instruction"] = "t.none"; },
       "levels/level4.json: objective 1 (gate), field 'Instruction': 't.none' is not in the text table"},
      {"no objectives", [](Json& l) { l["Objectives"] = Json::array(); },
       "levels/level4.json: level, field 'Objectives': the level needs at least one objective"},
      {"spawn in a cone", [](Json& l) { l["spawn"]["at"] = Json::parse("[1.5, -6]"); },
       "levels/level4.json: spawn, field 'at': the car would start inside piece 2 (cone) #1"},
      {"a gate on a barrier",
       [](Json& l) { l["pieces"].push_back(Json::parse(R"({"piece": "barrier", "at": [2, -20.5]})")); },
       "levels/level4.json: objective 1 (gate), field 'at': overlaps piece 4 (barrier)"},
      {"a parked car in the target bay", [](Json& l) { l["pieces"][2]["at"] = Json::parse("[6, -29]"); },
       "levels/level4.json: objective 2 (park), field 'at': overlaps piece 3 (parked)"},
      {"a bay as narrow as the car", [](Json& l) { l["Objectives"][1]["width"] = 1.8; },
       "levels/level4.json: objective 2 (park), field 'width': the bay (1.8 x 5.5 m) must be larger than the biggest "
       "car (1.8 x 4.2 m)"},
      {"a painted bay too short", [](Json& l) { l["pieces"].push_back(Json::parse(R"({"piece": "bay", "at": [-9, -9], "length": 4})")); },
       "levels/level4.json: piece 4 (bay), field 'length': the bay (2.8 x 4 m) must be larger than the biggest car "
       "(1.8 x 4.2 m)"},
      {"a colour no parked car has", [](Json& l) { l["pieces"][2]["color"] = "green"; },
       "levels/level4.json: piece 3 (parked), field 'color': expected red, white or blue, found \"green\""},
      {"a position without z", [](Json& l) { l["pieces"][0]["at"] = Json::parse("[1]"); },
       "levels/level4.json: piece 1 (road), field 'at': expected [x, z] or [x, y, z], found [1]"},
      {"a gate among the pieces", [](Json& l) { l["pieces"].push_back(Json::parse(R"({"piece": "gate", "at": [0, 0]})")); },
       "levels/level4.json: piece 4 (gate), field 'piece': gates and parking bays are objectives: list them under "
       "Objectives"},
      {"two pieces of one name", [](Json& l) { l["pieces"][0]["name"] = "Target"; },
       "levels/level4.json: objective 2 (park), field 'name': another piece of the level has the name 'Target'"},
      {"a reward tier upside down", [](Json& l) {
         // Both ends have to change: 90 to 100 or 1 to 10 would still be a proper range.
         l["RewardLevels"][0]["MinTime"] = 90;
         l["RewardLevels"][0]["MaxTime"] = 10;
       },
       "levels/level4.json: reward tier 1, field 'MinTime': is above MaxTime"},
      {"a setting we do not have", [](Json& l) { l["setting"] = "dusk"; },
       "levels/level4.json: level, field 'setting': expected day or night, found \"dusk\""},
      {"no spawn", [](Json& l) { l.erase("spawn"); },
       "levels/level4.json: spawn: missing: the level needs a spawn point {\"at\": [x, z], \"heading\": h}"},
      // A value of the wrong type, anywhere.
      {"a setting that is a number", [](Json& l) { l["setting"] = 5; },
       "levels/level4.json: level, field 'setting': expected day or night, found 5"},
      {"a colour that is a number", [](Json& l) { l["pieces"][2]["color"] = 5; },
       "levels/level4.json: piece 3 (parked), field 'color': expected red, white or blue, found 5"},
      {"a surface that is a list",
       [](Json& l) { l["pieces"].push_back(Json::parse(R"({"piece": "fail", "at": [30, 30], "size": [2, 2], "surface": []})")); },
       "levels/level4.json: piece 4 (fail), field 'surface': expected wet or water, found []"},
      {"a reward type that is a number", [](Json& l) { l["RewardLevels"][0]["RewardInfo"][0]["RewardType"] = 5; },
       "levels/level4.json: reward tier 1, reward 1, field 'RewardType': unknown value 5"},
      {"a piece kind that is a number", [](Json& l) { l["pieces"][0]["piece"] = 5; },
       "levels/level4.json: piece 1, field 'piece': missing or not a kind name"},
      {"an objective kind that is a number", [](Json& l) { l["Objectives"][0]["piece"] = 5; },
       "levels/level4.json: objective 1, field 'piece': missing or not a kind name"},
      {"an instruction that is a number", [](Json& l) { l["Objectives"][0]["Instruction"] = 5; },
       "levels/level4.json: objective 1 (gate), field 'Instruction': expected a text, found integer"},
      {"minutes as text", [](Json& l) { l["Minutes"] = "1"; },
       "levels/level4.json: level, field 'Minutes': wrong type: expected int, got string"},
      {"a heading as text", [](Json& l) { l["pieces"][1]["heading"] = "left"; },
       "levels/level4.json: piece 2 (cone), field 'heading': expected a number, found string"},
      // What the scene loader would refuse is refused here, naming the level.
      {"an extra key in a reward tier", [](Json& l) { l["RewardLevels"][0]["Bonus"] = 1; },
       "levels/level4.json: reward tier 1, field 'Bonus': unknown field"},
      {"an objective named with a slash", [](Json& l) { l["Objectives"][1]["name"] = "a/b"; },
       "levels/level4.json: objective 2 (park), field 'name': a name is a text without '/', found \"a/b\""},
      {"an objective with an empty name", [](Json& l) { l["Objectives"][1]["name"] = ""; },
       "levels/level4.json: objective 2 (park), field 'name': a name is a text without '/', found \"\""},
      {"a number no float holds", [](Json& l) { l["pieces"][0]["at"] = Json::parse("[1e300, 0]"); },
       "levels/level4.json: piece 1 (road), field 'at': expected [x, z] or [x, y, z], found [1e+300,0]"},
      // Whole numbers beyond their range are refused, never wrapped.
      {"a count past 32 bits", [](Json& l) { l["pieces"][1]["count"] = 4294967297LL; },
       "levels/level4.json: piece 2 (cone), field 'count': must lie within 1 to 200, found 4294967297"},
      {"minutes past 32 bits", [](Json& l) { l["Minutes"] = 4294967297LL; },
       "levels/level4.json: level, field 'Minutes': integer out of the 32-bit range"},
      {"a negative reward", [](Json& l) { l["RewardLevels"][0]["RewardInfo"][0]["RewardAmount"] = -5; },
       "levels/level4.json: reward tier 1, reward 1, field 'RewardAmount': out of range: -5 (at least 0)"},
      // Ceilings that name themselves.
      {"thirty long rows of long kerbs",
       [](Json& l) {
         // Thirty rows of 200 kerbs ask for 6000 objects before their stones are counted, well
         // past the ceiling of 2000. The fault is expected on piece 4, the first row added after
         // the three pieces of the sound level.
         for (int i = 0; i < 30; ++i)
           l["pieces"].push_back(Json::parse(R"({"piece": "kerb", "at": [-40, 0], "length": 1000, "count": 200, "step": [0, 0]})"));
       },
       "levels/level4.json: piece 4 (kerb), field 'count': the level would hold more than its ceiling of 2000 objects "
       "(road tiles and kerb stones included)"},
      {"a gate 100 km away", [](Json& l) { l["Objectives"][0]["at"] = Json::parse("[0, -100000]"); },
       "levels/level4.json: objective 1 (gate), field 'at': lies beyond the world's extent"},
      {"a spawn beyond the world", [](Json& l) { l["spawn"]["at"] = Json::parse("[600, 0]"); },
       "levels/level4.json: spawn, field 'at': lies beyond the world's extent"},
      // Nothing the player must reach lies in a fail zone.
      {"a fail zone over the spawn",
       [](Json& l) { l["pieces"].push_back(Json::parse(R"({"piece": "fail", "at": [0, 4], "size": [3, 3]})")); },
       "levels/level4.json: spawn, field 'at': the car would start inside the fail zone piece 4 (fail)"},
      {"a fail zone over the gate",
       [](Json& l) { l["pieces"].push_back(Json::parse(R"({"piece": "fail", "at": [0, -20], "size": [10, 3]})")); },
       "levels/level4.json: objective 1 (gate), field 'at': overlaps the fail zone piece 4 (fail)"},
      {"a fail zone over the bay",
       [](Json& l) { l["pieces"].push_back(Json::parse(R"({"piece": "fail", "at": [6, -31], "size": [2, 2], "surface": "water"})")); },
       "levels/level4.json: objective 2 (park), field 'at': overlaps the fail zone piece 4 (fail)"},
      // How the car must stand in a bay.
      {"more than the whole car inside", [](Json& l) { l["Objectives"][1]["inside"] = 1.5; },
       "levels/level4.json: objective 2 (park), field 'inside': must lie within 0 to 1, found 1.5"},
      {"an approach we do not have", [](Json& l) { l["Objectives"][1]["approach"] = "sideways"; },
       "levels/level4.json: objective 2 (park), field 'approach': expected any, nose-in or reverse-in, found \"sideways\""},
      {"a bay's fields on a gate", [](Json& l) { l["Objectives"][0]["maxAngle"] = 10; },
       "levels/level4.json: objective 1 (gate), field 'maxAngle': unknown field for a gate"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so that one change does not leak into the next.
    Json level = sound();
    c.change(level);
    auto faults = faultsOf(level);
    // The text may stand anywhere in the list, as one change can give rise to several faults. On
    // failure only the first of them is printed.
    EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
        << c.what << ": got\n  " << (faults.empty() ? "(no fault)" : faults.front());
  }
}

// A bay may say how much of the car must be in, how far off its axis the
// car may stand and which way round: the bay's parking zone takes them.
TEST(LevelFile, ABayCarriesItsParkingRule) {
  // The level file and the parking zone use different names: inside becomes insideShare and
  // maxAngle becomes maxHeadingDeg, while approach keeps its name.
  Json level = sound();
  level["Objectives"][1]["inside"] = 0.95;
  level["Objectives"][1]["maxAngle"] = 8;
  level["Objectives"][1]["approach"] = "reverse-in";
  auto e = level_file::expand(level, 4, "levels/level4.json", context());
  ASSERT_TRUE(e.faults.empty()) << e.faults.front().text();
  // Stays null unless the bay has a parking zone. The assertion after the loop catches that before
  // value() is called, which throws on anything but an object.
  Json zone;
  for (auto& child : e.object["children"])
    if (child["name"] == "Target")
      for (auto& c : child["components"])
        if (c["type"] == "ParkingCollider") zone = c;
  ASSERT_TRUE(zone.is_object());
  // The fallbacks 0 and "" differ from the values expected, so a field that was not carried over
  // fails the check instead of slipping through.
  EXPECT_FLOAT_EQ(zone.value("insideShare", 0.0f), 0.95f);
  EXPECT_FLOAT_EQ(zone.value("maxHeadingDeg", 0.0f), 8.0f);
  EXPECT_EQ(zone.value("approach", ""), "reverse-in");
}

// Bays as the genre sizes them: inside its lines at least 0.5 m wider and
// 0.8 m longer than the biggest car, except on a level that says in its
// description that its bay is tight.
TEST(LevelFile, EveryBayLeavesRoomAroundTheBiggestCarUnlessTheLevelSaysItIsTight) {
  const level_file::CarSize car = level_file::assetContext().biggestCar;
  // Without a real car size the test would prove little: against a length of 0, a bay of 0.8 m
  // would count as roomy.
  ASSERT_GT(car.length, 4.0f);
  int bays = 0, tight = 0;
  for (int n = 1; n <= level_file::assetLevelCount(); ++n) {
    const std::string file = level_file::levelPath(n);
    auto path = engine::Resources::locateAsset(file);
    ASSERT_TRUE(path) << file;
    auto text = engine::Resources::readFile(*path);
    ASSERT_TRUE(text) << file;
    Json level = Json::parse(*text);
    // The description is read from the raw file, the bay sizes from the expanded level. The match
    // is on the exact words "tight bay", in lower case.
    bool saysTight = level.value("about", "").find("tight bay") != std::string::npos;
    auto e = level_file::loadLevel(*path, n, level_file::assetContext());
    ASSERT_TRUE(e.faults.empty()) << e.faults.front().text();
    for (auto& child : e.object["children"]) {
      bool isBay = false;
      Json zone;
      // The components may come in either order, so the box size is kept as it is met and used
      // only once the whole list has shown that the child is a bay. Other objects can have a box
      // too and are skipped.
      for (auto& c : child.value("components", Json::array())) {
        isBay = isBay || c["type"] == "ParkingCollider";
        if (c["type"] == "BoxCollider") zone = c["size"];
      }
      if (!isBay) continue;
      ++bays;
      // The size is x, y, z: width first, length last, and the height between them is not needed.
      float width = zone[0].get<float>(), length = zone[2].get<float>();
      // Both margins must be met. For a car of 1.8 x 4.2 m, that means a bay of at least 2.3 x 5.0
      // m.
      bool roomy = width >= car.width + 0.5f && length >= car.length + 0.8f;
      tight += !roomy;
      EXPECT_TRUE(roomy || saysTight) << file << " " << child["name"] << ": " << width << " x " << length
                                      << " m inside its lines";
    }
  }
  // Guards the loop itself: had it recognised no bays, the checks inside it would have passed
  // without testing anything.
  EXPECT_GE(bays, 12);
  EXPECT_LE(tight, 1) << "tight bays are the exception";
}

TEST(LevelFile, TheGamesOwnLevelsAreSoundAndEveryBayHoldsEveryCar) {
  const int count = level_file::assetLevelCount();
  ASSERT_EQ(count, 12);
  // Besides returning the faults, this settles what isPlayable answers below, so it has to come
  // first.
  auto faults = level_file::checkAll();
  for (auto& f : faults) ADD_FAILURE() << f.text();
  EXPECT_GT(level_file::assetContext().biggestCar.length, 4.0f) << "the cars were not found in the gameplay scene";
  for (int n = 1; n <= count; ++n) EXPECT_TRUE(level_file::isPlayable(n)) << n;
  // Levels count from one, so both neighbours of the range, 0 and one past the last, must be
  // refused.
  EXPECT_FALSE(level_file::isPlayable(count + 1)) << "a level beyond the catalogue";
  EXPECT_FALSE(level_file::isPlayable(0));
}

// A faulty level file: one error naming it, it stays locked, and the levels
// around it load with their own numbers.
TEST(LevelFile, AFaultyLevelCostsOneErrorAndStaysLocked) {
  namespace fs = std::filesystem;
  // The process number keeps test runs going on at the same time out of each other's folder.
  fs::path root = fs::temp_directory_path() / ("carpark_levels_" + std::to_string(::getpid()));
  fs::create_directories(root / "levels");
  // Kept for the end of the test, where these roots are put back.
  auto real = engine::Resources::assetRoots();
  fs::copy_file(real.front() + "/levels/level1.json", root / "levels/level1.json", fs::copy_options::overwrite_existing);
  Json broken = Json::parse(std::ifstream(real.front() + "/levels/level2.json"));
  // Seconds must lie within 10 to 60, so this one value makes an otherwise unchanged level 2
  // faulty.
  broken["Seconds"] = 0;
  std::ofstream(root / "levels/level2.json") << broken.dump();
  std::vector<std::string> roots = {root.string()};
  // The temporary folder comes first and wins where it has a file, so levels 1 and 2 come from it.
  // The rest, level 3 among them, is still found in the real roots behind it.
  roots.insert(roots.end(), real.begin(), real.end());
  engine::Resources::setAssetRoots(roots);
  {
    // Has to exist before the level starts, or the error would be logged with nobody listening.
    engine::LogCapture log;
    gametest::GameWorld g;
    g.startLevel(3);
    int errors = 0;
    for (auto& line : log.lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.contains("Level 2 cannot be played (1 fault), the first: levels/level2.json: level, field "
                             "'Seconds': out of range: 0 (10 to 60)"));
    EXPECT_FALSE(level_file::isPlayable(2));
    EXPECT_TRUE(level_file::isPlayable(1));
    // Level 3 comes right after the faulty one. If level 2 were dropped instead of keeping its
    // place, the object found here would be that of a later level.
    EXPECT_EQ(g.controller().currentLevel, 3);
    EXPECT_EQ(g.controller().level()->Objectives.size(), 2u);
    EXPECT_EQ(g.controller().level()->Objectives[0].FinishPoint->name(), "Objective1_Gate");
    EXPECT_EQ(g.controller().level()->LevelObject->name(), "Level_3");
  }
  {
    // Played all the same (a launch with --level 2): an empty level, no crash.
    gametest::GameWorld g;
    g.startLevel(2);
    g.step(1.0f);
    EXPECT_EQ(g.controller().currentLevel, 2);
    EXPECT_TRUE(g.controller().level()->Objectives.empty());
  }
  // The order matters: the roots go back before the folder they point to is removed, and checkAll
  // runs last so that it judges the real files. The checks above are EXPECTs, which carry on after
  // a failure, so a failed one does not skip this.
  engine::Resources::setAssetRoots(real);
  fs::remove_all(root);
  level_file::checkAll();  // the game's own level 2 again
  EXPECT_TRUE(level_file::isPlayable(2));
}

// A night level darkens the scene's sun as it starts; a day level keeps the scene's light.
TEST(LevelFile, ANightLevelDimsTheSun) {
  float daySun = 0;
  // The day level has to come first, as its sun is the measure for the night level: at a day
  // intensity of 2, level 8 would have to stay below 0.5.
  for (int level : {1, 8}) {
    gametest::GameWorld g;
    g.startLevel(level);
    g.step(0.1f);
    // An assertion rather than an expectation, because the next line reads through the pointer.
    ASSERT_NE(engine::Light::sun(), nullptr);
    if (level == 1) daySun = engine::Light::sun()->intensity;
    else EXPECT_LT(engine::Light::sun()->intensity, daySun / 4) << "level 8 is at night";
  }
  // Makes sure the measure was a bright sun, so that the night level was not compared with one
  // that was already dim.
  EXPECT_GT(daySun, 1.0f);
}
