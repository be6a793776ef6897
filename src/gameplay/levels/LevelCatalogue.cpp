#include "gameplay/levels/LevelCatalogue.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "gameplay/Scenes.h"
#include "localization/TextTable.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonText.h"
#include "platform/data/SceneFile.h"

namespace level_file {

namespace {

// The names by which the level lists reach the gameplay scene's controller.
constexpr const char* kController = "QZ_GameController";
constexpr const char* kLevels = "Levels";
constexpr const char* kBonus = "LevelBonus";
constexpr const char* kLevelCount = "PlayableLevels";
constexpr const char* kCars = "playableCars";
constexpr int kDefaultLevelCount = 10;  // the controller's own default
// No catalogue reads more files than this, whatever a scene says it plays.
constexpr int kMaxLevels = 500;

std::mutex gPlayableMutex;
std::map<int, bool> gPlayable;  // level number -> its file expanded without fault

void remember(int number, bool playable) {
  std::lock_guard lock(gPlayableMutex);
  gPlayable[number] = playable;
}

Json* controllerIn(Json& sceneObjects) {
  if (!sceneObjects.is_array()) return nullptr;
  for (Json& o : sceneObjects)
    if (o.is_object() && o.contains("components") && o["components"].is_array())
      for (Json& c : o["components"])
        if (c.is_object() && c.value("type", Json()) == kController) return &c;
  return nullptr;
}

int levelCountOf(const Json& controller) {
  const Json count = controller.value(kLevelCount, Json(kDefaultLevelCount));
  if (!count.is_number_integer() || count.get<std::int64_t>() < 1) return kDefaultLevelCount;
  return int(std::min<std::int64_t>(count.get<std::int64_t>(), kMaxLevels));
}

// The keys of the text table, read once; nothing without a table.
const std::optional<std::set<std::string>>& textKeys() {
  static const std::optional<std::set<std::string>> keys = []() -> std::optional<std::set<std::string>> {
    auto text = engine::Resources::LoadText("My/lang");
    if (!text) return std::nullopt;
    std::set<std::string> all;
    for (auto& [key, value] : TextTable::parse(*text, "lang.txt").chinese) all.insert(key);
    return all;
  }();
  return keys;
}

// The instruction keys of a playable level that the text table lacks: the
// game shows such a key as written, which is a fault of the table, not of the level.
void warnOfMissingKeys(const Json& record, int number) {
  const auto& keys = textKeys();
  if (!keys) return;
  std::string missing;
  for (const Json& o : record["Objectives"]) {
    const std::string key = o["Instruction"].get<std::string>();
    if (!keys->count(key)) missing += (missing.empty() ? "'" : ", '") + key + "'";
  }
  if (!missing.empty())
    engine::Log::warning("Level " + std::to_string(number) + ": the text table lacks the instructions " + missing +
                         "; they show as written");
}

}  // namespace

std::string levelPath(int number) { return "levels/level" + std::to_string(number) + ".json"; }

int levelNumberOf(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  const std::string dir = path.substr(0, path.size() - name.size());
  if (dir.size() < 7 || dir.compare(dir.size() - 7, 7, "levels/") != 0) return 0;
  if (name.size() <= 10 || name.rfind("level", 0) != 0 || name.compare(name.size() - 5, 5, ".json") != 0) return 0;
  const std::string digits = name.substr(5, name.size() - 10);
  if (digits.empty() || digits.size() > 4 || digits[0] == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stoi(digits);
}

namespace {

struct SceneFacts {
  CarSize biggestCar;
  int levelCount = kDefaultLevelCount;
  int carCount = 0;  // the cars the level controller can place
};

// The gameplay scene as level selection and the validator need it, before (or without) loading it.
const SceneFacts& sceneFacts() {
  static const SceneFacts facts = [] {
    SceneFacts f;
    if (auto file = engine::Resources::locateAsset("scenes/" + sceneName(Scenes::Gameplay) + ".json"))
      if (auto text = engine::Resources::readFile(*file)) {
        std::string problem;
        auto scene = engine::parseJsonText(*text, problem);
        if (scene && scene->is_object() && scene->contains("objects")) {
          Json& objects = (*scene)["objects"];
          f.biggestCar = biggestCarIn(objects);
          if (Json* controller = controllerIn(objects)) {
            f.levelCount = levelCountOf(*controller);
            const Json& cars = controller->value(kCars, Json::array());
            f.carCount = cars.is_array() ? int(cars.size()) : 0;
          }
        }
      }
    return f;
  }();
  return facts;
}

}  // namespace

const Context& assetContext() {
  static const Context ctx = [] {
    Context c;
    c.biggestCar = sceneFacts().biggestCar;
    if (const auto& keys = textKeys()) {
      c.instructionKeys = *keys;
      c.checkInstructionKeys = true;
    }
    return c;
  }();
  return ctx;
}

int assetLevelCount() { return sceneFacts().levelCount; }
int assetCarCount() { return sceneFacts().carCount; }

Expanded loadLevel(const std::string& path, int number, const Context& ctx, const std::string& shownAs) {
  const std::string shown = shownAs.empty() ? levelPath(number) : shownAs;
  Expanded e;
  if (auto text = engine::Resources::readFile(path)) {
    // Nesting capped and every number checked before anything walks the tree.
    std::string problem;
    if (auto j = engine::parseJsonText(*text, problem))
      e = expand(*j, number, shown, ctx);
    else
      e.faults.push_back({shown, "", "", problem});
  } else {
    e.faults.push_back({shown, "", "", "cannot read the file"});
  }
  remember(number, e.faults.empty());
  return e;
}

namespace {

// Level `number` of the assets, or the fault that it has no file.
Expanded loadAsset(int number, const Context& ctx) {
  if (auto path = engine::Resources::locateAsset(levelPath(number))) return loadLevel(*path, number, ctx);
  remember(number, false);
  Expanded e;
  e.faults.push_back({levelPath(number), "", "", "missing: the game plays this level"});
  return e;
}

}  // namespace

void expandIntoScene(Json& sceneObjects) {
  Json* controller = controllerIn(sceneObjects);
  if (!controller) {
    engine::Log::error(std::string("The level files need a ") + kController + " in the scene");
    return;
  }
  // The scene's own cars decide which bays are big enough; instruction keys are not a level's fault here.
  Context ctx;
  ctx.biggestCar = biggestCarIn(sceneObjects);
  const int count = levelCountOf(*controller);
  Json& levels = (*controller)[kLevels];
  Json& bonus = (*controller)[kBonus];
  if (!levels.is_array()) levels = Json::array();
  if (!bonus.is_array()) bonus = Json::array();
  std::vector<Json> added;
  for (int number = 1; number <= count; ++number) {
    Expanded e = loadAsset(number, ctx);
    const std::string name = "Level_" + std::to_string(number);
    if (e.faults.empty()) {
      warnOfMissingKeys(e.record, number);
    } else {
      // One error per level, naming the first fault; the level keeps its number and stays locked.
      engine::Log::error("Level " + std::to_string(number) + " cannot be played (" + std::to_string(e.faults.size()) +
                         " fault" + (e.faults.size() == 1 ? "" : "s") + "), the first: " + e.faults.front().text());
      e.object = {{"name", name}};
      e.record = {{"LevelObject", name}, {"playerCar", Json::array()}, {"Objectives", Json::array()}};
    }
    levels.push_back(std::move(e.record));
    bonus.push_back(e.bonus);
    added.push_back(std::move(e.object));
  }
  for (Json& o : added) sceneObjects.push_back(std::move(o));
}

void registerExpander() { engine::JsonSceneSource::registerExpander("levels", expandIntoScene); }

bool isPlayable(int level) {
  {
    std::lock_guard lock(gPlayableMutex);
    if (auto it = gPlayable.find(level); it != gPlayable.end()) return it->second;
  }
  if (level < 1 || level > assetLevelCount()) return false;
  // As the game reads it: an instruction the text table lacks shows as written.
  Context game;
  game.biggestCar = sceneFacts().biggestCar;
  return loadAsset(level, game).faults.empty();
}

std::vector<Fault> checkAll() {
  std::vector<Fault> all;
  const int count = assetLevelCount();
  for (int number = 1; number <= count; ++number) {
    Expanded e = loadAsset(number, assetContext());
    all.insert(all.end(), e.faults.begin(), e.faults.end());
  }
  if (engine::Resources::locateAsset(levelPath(count + 1)))
    all.push_back({levelPath(count + 1), "", "",
                   "the game plays " + std::to_string(count) + " levels (" + kLevelCount + " of the gameplay scene)"});
  return all;
}

}  // namespace level_file
