/*
 * Turns the parsed JSON of one level into the object and the record that the scene uses, and
 * gathers what is wrong with it on the way. expand reads the top fields, the spawn, the pieces and
 * the objectives through one Reader tied to the result's fault list, so a single pass can report
 * several faults. Checks that need everything placed, for overlaps, extent and repeated names,
 * come next. The object and record are built only if no fault was raised. biggestCarIn supplies
 * the car size behind the spawn footprint and the bay checks.
 */
#include "gameplay/levels/LevelFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "gameplay/LevelData.h"
#include "gameplay/levels/LevelPieces.h"
#include "gameplay/levels/LevelSchema.h"

namespace level_file {

using engine::detail::jsonKind;

namespace {

// Gaps under a tenth of a millimetre count as touching, and touching is not overlapping.
constexpr float kTouching = 1e-4f;

// A new top field must be added here too, or expand refuses it as unknown. "about" is accepted
// without being read.
const std::vector<std::string> kTopFields = {"isTimeBased",  "Minutes",    "Seconds", "GiveReward",
                                             "RewardLevels", "LevelBonus", "spawn",   "Objectives",
                                             "pieces",       "about",      "setting"};
// RewardLevels is not in this list because readTiers handles it.
const std::vector<std::string> kTimeFields = {"isTimeBased", "Minutes", "Seconds", "GiveReward"};

// The reward tiers, each through Reward_Data's and Reward_Info's own field tables.
Json readTiers(const Json& level, Reader& r, bool giveReward) {
  if (!level.contains("RewardLevels")) {
    if (giveReward) r.fault("level", "RewardLevels", "GiveReward is set but no tier is given");
    return Json::array();
  }
  const Json& tiers = level["RewardLevels"];
  if (!tiers.is_array()) {
    r.fault("level", "RewardLevels", "expected a list of reward tiers");
    return Json::array();
  }
  for (size_t i = 0; i < tiers.size(); ++i) {
    const std::string tier = "reward tier " + std::to_string(i + 1);
    const Json& t = tiers[i];
    if (!t.is_object()) {
      r.fault(tier, "", "expected an object, found " + jsonKind(t));
      continue;
    }
    Reward_Data data;
    // The two times are compared only when both were read. MinTime 30 with MaxTime 20 is a fault,
    // while equal times pass.
    if (r.record(t, tier, data, {"MinTime", "MaxTime"}, false) && data.MinTime > data.MaxTime)
      r.fault(tier, "MinTime", "is above MaxTime");
    for (auto f = t.begin(); f != t.end(); ++f)
      if (f.key() != "MinTime" && f.key() != "MaxTime" && f.key() != "RewardInfo")
        r.fault(tier, f.key(), "unknown field");
    if (!t.contains("RewardInfo") || !t["RewardInfo"].is_array()) {
      r.fault(tier, "RewardInfo", "expected a list of rewards");
      continue;
    }
    for (size_t k = 0; k < t["RewardInfo"].size(); ++k) {
      const Json& info = t["RewardInfo"][k];
      const std::string reward = tier + ", reward " + std::to_string(k + 1);
      // Filled only so that the reader can check the fields; what readTiers returns is the JSON as
      // written.
      Reward_Info unused;
      if (!info.is_object())
        r.fault(reward, "", "expected an object, found " + jsonKind(info));
      else
        r.record(info, reward, unused, {"RewardType", "RewardAmount"}, true);
    }
  }
  // A missing list has already returned above, so this catches a list that is present but empty.
  if (giveReward && tiers.empty()) r.fault("level", "RewardLevels", "GiveReward is set but no tier is given");
  // Every key of it was read through the loader's own tables: the scene reads it as written.
  return tiers;
}

std::string capitalized(std::string s) {
  // The cast matters because toupper is undefined for negative char values.
  if (!s.empty()) s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

// Whether the footprint stays within the world's extent.
bool withinWorld(const groundplane::Box& b) {
  // The longer half counts along both axes, whatever the heading. A road 100 m long at x = 460 has
  // a reach of 50, and 510 is over 500, so it is refused even when it runs along z.
  float reach = std::max(b.halfWidth, b.halfLength);
  return std::fabs(b.x) + reach <= kWorldExtent && std::fabs(b.y) + reach <= kWorldExtent;
}

// Where the car starts, the gates it must pass and the bays it must reach: clear
// of obstacles and fail zones, and within the world.
void checkReachable(const std::optional<Placed>& spawn, const std::vector<Placed>& pieces,
                    const std::vector<Placed>& objectives, Reader& r) {
  for (const Placed& o : pieces) {
    if (!withinWorld(o.footprint)) r.fault(o.label, "at", "lies beyond the world's extent");
    bool fail = o.kind == "fail";
    // Other pieces, such as roads and lots, may lie under the car, the gates and the bays, so only
    // their extent is checked.
    if (!o.obstacle && !fail) continue;
    const std::string what = fail ? "the fail zone " + o.label : o.label;
    if (spawn && groundplane::overlaps(spawn->footprint, o.footprint, kTouching))
      r.fault("spawn", "at", "the car would start inside " + what);
    for (const Placed& g : objectives)
      if (groundplane::overlaps(g.footprint, o.footprint, kTouching)) r.fault(g.label, "at", "overlaps " + what);
  }
  if (spawn && !withinWorld(spawn->footprint)) r.fault("spawn", "at", "lies beyond the world's extent");
  for (const Placed& g : objectives)
    if (!withinWorld(g.footprint)) r.fault(g.label, "at", "lies beyond the world's extent");
}

}  // namespace

std::string Fault::text() const {
  // Empty parts are left out. A full text reads "level3.json: piece 4 (cone), field 'at': lies
  // beyond the world's extent".
  std::string s = file;
  if (!piece.empty()) s += ": " + piece;
  if (!field.empty()) s += ", field '" + field + "'";
  return s + ": " + message;
}

Expanded expand(const Json& level, int number, const std::string& fileName, const Context& ctx) {
  Expanded e;
  Reader r(fileName, e.faults);
  if (!level.is_object()) {
    r.fault("", "", "expected an object, found " + jsonKind(level));
    return e;
  }
  for (auto f = level.begin(); f != level.end(); ++f)
    if (std::find(kTopFields.begin(), kTopFields.end(), f.key()) == kTopFields.end())
      r.fault("level", f.key(), "unknown field");

  const std::string levelName = "Level_" + std::to_string(number);
  auto setting = r.choice(level, "level", "setting", {"day", "night"});
  Level_Data timing;
  r.record(level, "level", timing, kTimeFields, false);
  auto bonus = r.whole(level, "level", "LevelBonus", 0, 0, 100000);
  Json tiers = readTiers(level, r, timing.GiveReward);
  // Shared by the pieces and the objectives, so both draw on the same object budget.
  PieceContext pieceCtx{ctx};

  std::optional<Placed> spawn;
  if (!level.contains("spawn") || !level["spawn"].is_object()) {
    r.fault("spawn", "", "missing: the level needs a spawn point {\"at\": [x, z], \"heading\": h}");
  } else {
    const Json& s = level["spawn"];
    for (auto f = s.begin(); f != s.end(); ++f)
      if (f.key() != "at" && f.key() != "heading") r.fault("spawn", f.key(), "unknown field");
    auto at = r.point(s, "spawn", "at", false, true);
    auto heading = r.number(s, "spawn", "heading", 0, -360, 360);
    // If either value was refused, spawn stays empty and checkReachable skips it, which avoids
    // follow-on faults about a place that was never read.
    if (at && heading) {
      spawn = Placed{};
      spawn->label = spawn->kind = "spawn";
      // Uses the biggest car, so the start is clear for every car measured. A car of 2.0 x 4.6 m
      // gives halves of 1.0 and 2.3.
      spawn->footprint =
          groundplane::groundBox(at->x, at->z, ctx.biggestCar.width / 2, ctx.biggestCar.length / 2, *heading);
      spawn->object = {{"name", "Spawn"},
                       {"position", Json::array({at->x, 0.1, at->z})},
                       {"rotation", Json::array({0.0f, *heading, 0.0f})}};
    }
  }

  std::vector<Placed> pieces, objectives;
  if (level.contains("pieces") && !level["pieces"].is_array()) {
    r.fault("level", "pieces", "expected a list of pieces");
  } else if (level.contains("pieces")) {
    for (size_t i = 0; i < level["pieces"].size(); ++i) {
      const Json& p = level["pieces"][i];
      // get<std::string> throws on a value that is not a string, so a bad entry gets a stand-by
      // kind here and readPiece reports the fault.
      bool named = p.is_object() && p.contains("piece") && p["piece"].is_string();
      std::string kind = named ? p["piece"].get<std::string>() : "piece";
      // The number is the place in the whole list, not a count per kind: a cone in third place
      // becomes "Cone3". Inserting an entry before it changes that default name.
      readPiece(p, "piece " + std::to_string(i + 1), Role::Piece, capitalized(kind) + std::to_string(i + 1), r,
                pieceCtx, pieces);
    }
  }

  Json objectiveRecords = Json::array();
  if (!level.contains("Objectives") || !level["Objectives"].is_array() || level["Objectives"].empty()) {
    r.fault("level", "Objectives", "the level needs at least one objective");
  } else {
    for (size_t i = 0; i < level["Objectives"].size(); ++i) {
      const Json& o = level["Objectives"][i];
      const std::string label = "objective " + std::to_string(i + 1);
      // readPiece returns nothing, so the growth of the list tells whether the entry was placed,
      // and how many times.
      size_t before = objectives.size();
      readPiece(o, label, Role::Objective, "Objective" + std::to_string(i + 1), r, pieceCtx, objectives);
      if (objectives.size() == before) continue;  // refused, and the fault says why
      const std::string where = objectives[before].label;
      if (objectives.size() > before + 1)
        r.fault(label + " (" + objectives[before].kind + ")", "count", "an objective is one piece");
      // A missing Instruction is read as an empty text and falls under the same fault. The lookup
      // in the text table runs only when the context asks for it.
      auto key = r.text(o, where, "Instruction", "");
      if (key && key->empty())
        r.fault(where, "Instruction", "every objective needs an instruction");
      else if (key && ctx.checkInstructionKeys && !ctx.instructionKeys.count(*key))
        r.fault(where, "Instruction", "'" + *key + "' is not in the text table");
      // FinishPoint is the path of the objective's object below the level, such as
      // "Level_3/Objective1", so it must use the name that readPiece settled on.
      if (key && objectives.size() == before + 1)
        objectiveRecords.push_back(
            {{"FinishPoint", levelName + "/" + objectives.back().object["name"].get<std::string>()},
             {"Instruction", *key}});
    }
  }

  checkReachable(spawn, pieces, objectives, r);
  // All pieces become siblings under the level object, and the record finds some of them by path,
  // so names must differ. "Spawn" is entered first because that object is a sibling as well. A
  // piece named "Cone3" by hand clashes with an unnamed cone in third place.
  std::set<std::string> names = {"Spawn"};
  for (const auto* list : {&pieces, &objectives})
    for (const Placed& p : *list)
      if (!names.insert(p.object["name"].get<std::string>()).second)
        r.fault(p.label, "name",
                "another piece of the level has the name '" + p.object["name"].get<std::string>() + "'");

  // The dereferences of spawn and bonus below depend on this return, as a value that could not be
  // read has left a fault.
  if (!r.clean()) return e;

  Json children = Json::array({std::move(spawn->object)});
  // The objects are moved out here, so anything that reads their names has to run before this.
  for (auto* list : {&pieces, &objectives})
    for (Placed& p : *list) children.push_back(std::move(p.object));
  e.object = {{"name", levelName}, {"children", std::move(children)}};
  // A day level gets no components entry at all.
  if (setting == "night") e.object["components"] = Json::array({{{"type", "LevelSetting"}}});
  e.record = {{"LevelObject", levelName},
              {"playerCar", Json::array({{{"Item", nullptr}, {"SpawnPoint", levelName + "/Spawn"}}})},
              {"Objectives", std::move(objectiveRecords)},
              {"isTimeBased", timing.isTimeBased},
              {"Minutes", timing.Minutes},
              {"Seconds", timing.Seconds},
              {"GiveReward", timing.GiveReward},
              {"RewardLevels", std::move(tiers)}};
  e.bonus = *bonus;
  return e;
}

// Width and length are maximised separately, so the result may match no single car: 1.8 x 4.6 and
// 2.0 x 4.2 give 2.0 x 4.6. Only the listed objects are searched, not their children, and without
// a car both stay 0.
CarSize biggestCarIn(const Json& sceneObjects) {
  CarSize biggest;
  if (!sceneObjects.is_array()) return biggest;
  for (const Json& o : sceneObjects) {
    if (!o.is_object() || !o.contains("components") || !o["components"].is_array()) continue;
    bool car = false;
    // value() throws on anything but an object, hence the test before it. A missing type yields
    // null, which equals no name.
    for (const Json& c : o["components"]) car = car || (c.is_object() && c.value("type", Json()) == "CarController");
    if (!car) continue;
    for (const Json& c : o["components"])
      if (c.is_object() && c.value("type", Json()) == "BoxCollider" && c.contains("size") && c["size"].is_array() &&
          c["size"].size() == 3 && c["size"][0].is_number() && c["size"][2].is_number()) {
        biggest.width = std::max(biggest.width, c["size"][0].get<float>());
        biggest.length = std::max(biggest.length, c["size"][2].get<float>());
      }
  }
  return biggest;
}

}  // namespace level_file
