/*
 * Turns compact level JSON into the scene objects and controller records that the game plays, and
 * collects what is wrong with it. expandIntoScene() passes each numbered file to load(), which
 * parses it and calls expand(). That checks the top fields, has readPiece() build the pieces
 * through one shared Reader, then tests overlaps and names. Faults are gathered instead of
 * stopping at the first, and a level gets its object and record only when there are none. load()
 * notes the outcome in gPlayable, where isPlayable() looks first.
 */
#include "gameplay/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>

#include "localization/TextTable.h"
#include "platform/data/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/data/SceneFile.h"

namespace level_file {

using engine::detail::jsonKind;
namespace {

constexpr float kPi = 3.14159265358979f;

// A footprint on the ground: centre, half extents along the piece's own axes, heading.
struct Footprint {
  float x = 0, z = 0, halfWidth = 0, halfLength = 0, heading = 0;
};

// Separating-axis test of two rotated rectangles on the ground.
bool overlaps(const Footprint& a, const Footprint& b) {
  auto axes = [](const Footprint& f) {
    // At heading 90 the x axis becomes (0, -1) and the z axis (1, 0), so a parked car's 4.4 m
    // length then runs along world x.
    float r = f.heading * kPi / 180.0f;
    // The piece's x axis and z axis on the ground after turning by its heading about +y.
    return std::pair<std::pair<float, float>, std::pair<float, float>>{{std::cos(r), -std::sin(r)},
                                                                       {std::sin(r), std::cos(r)}};
  };
  auto [ax, az] = axes(a);
  auto [bx, bz] = axes(b);
  float dx = b.x - a.x, dz = b.z - a.z;
  // Two rectangles are apart exactly when a gap shows along one of their four side directions. One
  // such axis settles the answer as false; true needs all four to show none.
  for (auto axis : {ax, az, bx, bz}) {
    // Half the length of the footprint's shadow on this axis: a 1.8 by 4.4 car at heading 90
    // reaches 2.2 along world x instead of 0.9.
    auto radius = [&](const Footprint& f, std::pair<float, float> u, std::pair<float, float> v) {
      return f.halfWidth * std::fabs(u.first * axis.first + u.second * axis.second) +
             f.halfLength * std::fabs(v.first * axis.first + v.second * axis.second);
    };
    // Two unturned cars 1.8 m wide have radii of 0.9 + 0.9 across, so centres 1.8 m apart only
    // touch. The 1e-4 below keeps rounding from reporting that as an overlap.
    float distance = std::fabs(dx * axis.first + dz * axis.second);
    // Touching is not overlapping: a cone set against a kerb line is fine.
    if (distance >= radius(a, ax, az) + radius(b, bx, bz) - 1e-4f) return false;
  }
  return true;
}

// An empty prefab means that readPiece() builds the object itself or, for parked, picks the prefab
// by colour. A collider width above 0 both adds the box and makes the kind an obstacle.
struct KindInfo {
  const char* prefab;
  std::vector<std::string> values;  // the kind's own fields beyond the common ones
  float colliderWidth = 0, colliderHeight = 0, colliderLength = 0;  // an obstacle when not 0
};

// A kind not listed here is reported as unknown. The values list only says which extra fields are
// accepted; reading them takes a branch in readPiece(), so a new kind with fields of its own needs
// both.
const std::map<std::string, KindInfo>& kinds() {
  static const std::map<std::string, KindInfo> table = {
      {"road", {"Visual/Road", {"length", "width"}}},
      {"kerb", {"Visual/Kerb", {"length"}}},
      {"lot", {"", {"size"}}},
      {"bay", {"Visual/ParkingBay", {"width", "length"}}},
      {"parked", {"", {"color"}, 1.8f, 1.3f, 4.4f}},
      {"cone", {"Visual/Cone", {}, 0.42f, 0.75f, 0.42f}},
      {"barrier", {"Visual/Barrier", {}, 2.4f, 0.95f, 0.3f}},
      {"lamp", {"Visual/Lamp", {}, 0.3f, 5.2f, 0.3f}},
      {"tree", {"Visual/Tree", {}, 0.5f, 3.0f, 0.5f}},
      {"building", {"Visual/Building", {}, 14.0f, 10.0f, 10.0f}},
      {"fail", {"Logic/FailZone", {"size", "surface"}}},
      {"gate", {"Logic/FinishZone", {"width"}}},
      {"park", {"Logic/ParkingZone", {"width", "length", "isPickUp"}}},
  };
  return table;
}

const std::vector<std::string> kCommon = {"piece", "at", "heading", "name", "count", "step"};
// The bay sizes are both the defaults and the divisors for the bay prefab's scale, so a bay 3.5 m
// wide is scaled by 3.5 / 2.8 = 1.25. kGateWidth is a default only.
constexpr float kBayWidth = 2.8f, kBayLength = 5.5f, kGateWidth = 7.36f;

// Reads typed values out of JSON. A scalar that is absent gives its fallback without a fault; a
// wrong type or range adds a fault and gives nullopt, so callers can carry on and report more. The
// fault list is held by reference and must outlive the reader.
class Reader {
 public:
  Reader(std::string file, std::vector<Fault>& faults) : file_(std::move(file)), faults_(faults) {}

  void fault(const std::string& piece, const std::string& field, const std::string& message) {
    faults_.push_back({file_, piece, field, message});
  }

  std::optional<float> number(const Json& j, const std::string& piece, const std::string& key, float fallback,
                              float min, float max) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) {
      fault(piece, key, "expected a number, found " + jsonKind(j[key]));
      return std::nullopt;
    }
    float v = j[key].get<float>();
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused as well.
    if (!(v >= min && v <= max)) {
      fault(piece, key, "must lie within " + trim(min) + " to " + trim(max) + ", found " + trim(v));
      return std::nullopt;
    }
    return v;
  }

  std::optional<int> integer(const Json& j, const std::string& piece, const std::string& key, int fallback, int min,
                             int max) {
    if (!j.contains(key)) return fallback;
    // Asks for a JSON integer, so 3.0 is refused just like 3.5.
    if (!j[key].is_number_integer()) {
      fault(piece, key, "expected a whole number, found " + jsonKind(j[key]));
      return std::nullopt;
    }
    int v = j[key].get<int>();
    if (v < min || v > max) {
      fault(piece, key, "must lie within " + std::to_string(min) + " to " + std::to_string(max) + ", found " +
                            std::to_string(v));
      return std::nullopt;
    }
    return v;
  }

  std::optional<bool> flag(const Json& j, const std::string& piece, const std::string& key, bool fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) {
      fault(piece, key, "expected true or false, found " + jsonKind(j[key]));
      return std::nullopt;
    }
    return j[key].get<bool>();
  }

  // [a, b] or, when `allowThree`, [a, b, c]; always given back as three values.
  std::optional<std::vector<float>> numbers(const Json& j, const std::string& piece, const std::string& key,
                                            bool allowThree, bool required) {
    // An absent optional key gives nullopt without a fault, so callers need contains() to tell
    // absent from malformed, as readPiece() does for step.
    if (!j.contains(key)) {
      if (required) fault(piece, key, "missing");
      return std::nullopt;
    }
    const Json& v = j[key];
    bool ok = v.is_array() && (v.size() == 2 || (allowThree && v.size() == 3)) &&
              std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); });
    if (!ok) {
      fault(piece, key, std::string("expected [x, z]") + (allowThree ? " or [x, y, z]" : "") + ", found " + v.dump());
      return std::nullopt;
    }
    // [3, 8] becomes {3, 0, 8}, so callers find z at index 2 in both forms.
    if (v.size() == 2) return std::vector<float>{v[0].get<float>(), 0.0f, v[1].get<float>()};
    return std::vector<float>{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }

  // Shortens numbers for messages: 2.800000 becomes 2.8, and 7.000000 loses its zeros and then the
  // bare point.
  static std::string trim(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

 private:
  std::string file_;
  std::vector<Fault>& faults_;
};

Json vec3(float x, float y, float z) { return Json::array({x, y, z}); }

Json boxCollider(float w, float h, float l, bool trigger = false) {
  // The centre is raised by half the height so that the box stands on the object's origin: a cone
  // 0.75 m high has it at 0.375.
  Json c = {{"type", "BoxCollider"}, {"size", vec3(w, h, l)}, {"center", vec3(0, h / 2, 0)}};
  if (trigger) c["isTrigger"] = true;
  return c;
}

Json plane(const std::string& name, float w, float l, float y, Json material) {
  return {{"name", name},
          {"position", vec3(0, y, 0)},
          {"components",
           Json::array({{{"type", "MeshRenderer"},
                         {"mesh", "plane"},
                         {"size", vec3(w, 1, l)},
                         {"castShadows", false},
                         {"material", std::move(material)}}})}};
}

// One placed piece after reading: where, which way, and its object JSON.
struct Placed {
  std::string label;  // "piece 4 (cone)" or "objective 2 (park)"
  Footprint footprint;
  bool obstacle = false;
  Json object;
};

// Reads one piece entry (a row when it has a count) into placed objects.
void readPiece(const Json& p, const std::string& label, const std::string& defaultName, Reader& r,
               const Context& ctx, std::vector<Placed>& out) {
  if (!p.is_object()) {
    r.fault(label, "", "expected an object, found " + jsonKind(p));
    return;
  }
  if (!p.contains("piece") || !p["piece"].is_string()) {
    r.fault(label, "piece", "missing or not a kind name");
    return;
  }
  std::string kind = p["piece"].get<std::string>();
  auto it = kinds().find(kind);
  std::string where = label + " (" + kind + ")";
  if (it == kinds().end()) {
    r.fault(where, "piece", "unknown kind '" + kind + "'");
    return;
  }
  const KindInfo& info = it->second;
  // The fault does not end the reading, so the entry's other mistakes are still found. Kinds with
  // an empty prefab skip this check.
  if (*info.prefab && !engine::Resources::locateAsset(std::string("prefabs/") + info.prefab + ".json"))
    r.fault(where, "piece", std::string("its prefab ") + info.prefab + " is missing from the assets");
  // Without this a misspelt field would be passed over and its default used in silence.
  // Instruction is let through for any kind because objective entries carry it.
  for (auto f = p.begin(); f != p.end(); ++f)
    if (std::find(kCommon.begin(), kCommon.end(), f.key()) == kCommon.end() && f.key() != "Instruction" &&
        std::find(info.values.begin(), info.values.end(), f.key()) == info.values.end())
      r.fault(where, f.key(), "unknown field for a " + kind);

  // The common values are read together before the checks below return, so a bad position does not
  // hide a bad heading or count.
  auto at = r.numbers(p, where, "at", true, true);
  auto heading = r.number(p, where, "heading", 0, -360, 360);
  auto count = r.integer(p, where, "count", 1, 1, 200);
  auto step = r.numbers(p, where, "step", false, false);
  // An absent step is fine; one that is present but malformed has already been reported.
  if (p.contains("step") && !step) return;
  if (p.contains("name") && !p["name"].is_string()) r.fault(where, "name", "expected a text");
  std::string name = p.contains("name") && p["name"].is_string() ? p["name"].get<std::string>() : defaultName;
  if (!at || !heading || !count) return;

  // The kind's values, read once for the whole row.
  Json base = {{"name", name}};
  if (*info.prefab) base["prefab"] = info.prefab;
  Json children = Json::array();
  Json components = Json::array();
  // Fail zones, gates and parking bays set their own half extents further down. Roads, kerbs, lots
  // and plain bays keep 0, which does no harm as they are not obstacles.
  float halfWidth = info.colliderWidth / 2, halfLength = info.colliderLength / 2;
  if (info.colliderWidth > 0) components.push_back(boxCollider(info.colliderWidth, info.colliderHeight, info.colliderLength));

  // Faults a bay that is not strictly larger than the biggest car both ways, so an equal size
  // fails too. When both sides are too small, the width is the field named.
  auto bayChecked = [&](float width, float length) {
    if (width <= ctx.biggestCar.width || length <= ctx.biggestCar.length)
      r.fault(where, width <= ctx.biggestCar.width ? "width" : "length",
              "the bay (" + Reader::trim(width) + " x " + Reader::trim(length) + " m) must be larger than the biggest car (" +
                  Reader::trim(ctx.biggestCar.width) + " x " + Reader::trim(ctx.biggestCar.length) + " m)");
  };

  if (kind == "road") {
    auto length = r.number(p, where, "length", 10, 1, 1000);
    auto width = r.number(p, where, "width", 7, 2, 40);
    if (!length || !width) return;
    // Tiles along the road, so the centre dashes keep their spacing.
    int tiles = std::max(1, int(std::lround(*length / 10)));
    float tile = *length / tiles;
    // The parent only holds the tiles, which carry the prefab themselves, so it is taken off here.
    base.erase("prefab");
    // Tiles are centred on the parent: a 20 m road puts its two at z = -5 and 5.
    for (int i = 0; i < tiles; ++i)
      children.push_back({{"name", "Tile" + std::to_string(i)},
                          {"prefab", info.prefab},
                          {"position", vec3(0, 0, -*length / 2 + tile * (i + 0.5f))},
                          {"scale", vec3(*width / 10, 1, tile / 10)}});
  } else if (kind == "kerb") {
    auto length = r.number(p, where, "length", 2, 1, 1000);
    if (!length) return;
    // Stones keep a fixed 2 m spacing and are not scaled, unlike road tiles, so lengths work out
    // evenly in steps of 2 m: 6 m gives three, at z = -2, 0 and 2.
    int stones = std::max(1, int(std::lround(*length / 2)));
    base.erase("prefab");
    for (int i = 0; i < stones; ++i)
      children.push_back({{"name", "Stone" + std::to_string(i)},
                          {"prefab", info.prefab},
                          {"position", vec3(0, 0.08f, -*length / 2 + 2 * (i + 0.5f))}});
  } else if (kind == "lot") {
    auto size = r.numbers(p, where, "size", false, true);
    if (!size) return;
    float w = (*size)[0], l = (*size)[2];
    // The texture tiling is the size divided by 4, so a lot of 20 by 12 gets 5 by 3 and the
    // asphalt keeps its grain on lots of any size.
    components.push_back({{"type", "MeshRenderer"},
                          {"mesh", "plane"},
                          {"size", vec3(w, 1, l)},
                          {"castShadows", false},
                          {"material",
                           {{"color", "#505056"},
                            {"texture", "Textures/asphalt"},
                            {"uvTiling", Json::array({w / 4, l / 4})},
                            {"smoothness", 0.12}}}});
  } else if (kind == "bay") {
    auto width = r.number(p, where, "width", kBayWidth, 1, 10);
    auto length = r.number(p, where, "length", kBayLength, 1, 20);
    if (!width || !length) return;
    bayChecked(*width, *length);
    base["scale"] = vec3(*width / kBayWidth, 1, *length / kBayLength);
  } else if (kind == "parked") {
    std::string color = p.value("color", "red");
    if (color != "red" && color != "white" && color != "blue") {
      r.fault(where, "color", "expected red, white or blue, found " + p["color"].dump());
      return;
    }
    // The prefab names capitalise the colour, so red gives Visual/ParkedCar_Red.
    color[0] = char(std::toupper(color[0]));
    base["prefab"] = "Visual/ParkedCar_" + color;
  } else if (kind == "fail") {
    auto size = r.numbers(p, where, "size", false, true);
    std::string surface = p.value("surface", "wet");
    if (surface != "wet" && surface != "water") r.fault(where, "surface", "expected wet or water, found " + p["surface"].dump());
    if (!size) return;
    float w = (*size)[0], l = (*size)[2];
    // This trigger is added here and not through KindInfo, so a fail zone does not count as an
    // obstacle in the overlap test of expand().
    components.push_back(boxCollider(w, 2, l, true));
    Json material = surface == "water"
                        ? Json{{"color", Json::array({0.12, 0.32, 0.48, 1.0})}, {"smoothness", 0.9}}
                        : Json{{"color", "#b9b2a3"}, {"texture", "Textures/concrete"}, {"smoothness", 0.7}};
    children.push_back(plane(surface == "water" ? "Water" : "WetConcrete", w, l, 0.015f, material));
    halfWidth = w / 2;
    halfLength = l / 2;
  } else if (kind == "gate") {
    auto width = r.number(p, where, "width", kGateWidth, 3, 20);
    if (!width) return;
    // At the default width the trigger is 7.36 - 0.4 = 6.96 m across, 0.2 m short of each side,
    // and the gate model is scaled by 7.36 / 9.2 = 0.8 in width alone. The footprint below matches
    // the trigger.
    components.push_back(boxCollider(*width - 0.4f, 3, 1.5f, true));
    children.push_back({{"name", "Gate"}, {"prefab", "Visual/FinishGate"}, {"scale", vec3(*width / 9.2f, 1, 1)}});
    halfWidth = (*width - 0.4f) / 2;
    halfLength = 0.75f;
  } else if (kind == "park") {
    auto width = r.number(p, where, "width", kBayWidth, 1, 10);
    auto length = r.number(p, where, "length", kBayLength, 1, 20);
    auto pickUp = r.flag(p, where, "isPickUp", false);
    if (!width || !length || !pickUp) return;
    bayChecked(*width, *length);
    // The zone is the bay inside its lines: the car must stand wholly within it.
    components.push_back(boxCollider(*width - 0.12f, 2, *length - 0.12f, true));
    components.push_back({{"type", "ParkingCollider"}, {"isPickUp", *pickUp}});
    children.push_back({{"name", "Lines"}, {"prefab", "Visual/ParkingBay"},
                        {"scale", vec3(*width / kBayWidth, 1, *length / kBayLength)}});
    children.push_back(plane("Marker", *width - 0.2f, *length - 0.2f, 0.02f,
                             {{"color", Json::array({0.2, 0.85, 0.45, 0.45})},
                              {"emission", "#1f8f4a"},
                              {"emissionStrength", 0.6}}));
    // The footprint is the full bay and not the smaller trigger, so an obstacle may not stand on
    // the lines either.
    halfWidth = *width / 2;
    halfLength = *length / 2;
  }
  if (!components.empty()) base["components"] = std::move(components);
  if (!children.empty()) base["children"] = std::move(children);

  float dx = step ? (*step)[0] : 0, dz = step ? (*step)[2] : 0;
  // With at [2, 5], step [3, 0] and count 3, the copies stand at x = 2, 5 and 8 with z = 5.
  for (int i = 0; i < *count; ++i) {
    Placed placed;
    placed.label = *count > 1 ? where + " #" + std::to_string(i + 1) : where;
    placed.obstacle = info.colliderWidth > 0;
    placed.footprint = {(*at)[0] + dx * i, (*at)[2] + dz * i, halfWidth, halfLength, *heading};
    // The last copy takes the template by move, which spares a deep copy of the JSON; nothing
    // reads base after that.
    placed.object = i + 1 < *count ? base : std::move(base);
    // Names count from 0 while the labels in faults count from 1: a row of two named Cone4 becomes
    // Cone40 and Cone41, labelled #1 and #2.
    if (*count > 1) placed.object["name"] = name + std::to_string(i);
    placed.object["position"] = vec3(placed.footprint.x, (*at)[1], placed.footprint.z);
    if (*heading != 0) placed.object["rotation"] = vec3(0, *heading, 0);
    out.push_back(std::move(placed));
  }
}

}  // namespace

// Leaves out empty parts; a full one reads: levels/level3.json: piece 4 (cone), field 'at':
// missing.
std::string Fault::text() const {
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
  // A new top field must be listed here or it is reported as unknown. The about field is accepted
  // but has no effect on the result.
  static const std::vector<std::string> kTop = {"isTimeBased", "Minutes", "Seconds", "GiveReward", "RewardLevels",
                                                "LevelBonus", "spawn", "Objectives", "pieces", "about", "setting"};
  for (auto f = level.begin(); f != level.end(); ++f)
    if (std::find(kTop.begin(), kTop.end(), f.key()) == kTop.end()) r.fault("level", f.key(), "unknown field");

  const std::string levelName = "Level_" + std::to_string(number);
  std::string setting = level.value("setting", "day");
  if (setting != "day" && setting != "night") r.fault("level", "setting", "expected day or night, found " + level["setting"].dump());
  bool night = setting == "night";
  auto timed = r.flag(level, "level", "isTimeBased", false);
  auto minutes = r.integer(level, "level", "Minutes", 0, 0, 60);
  // The range holds beside minutes as well, so two minutes sharp are written as Minutes 1 and
  // Seconds 60.
  auto seconds = r.integer(level, "level", "Seconds", 30, 10, 60);
  auto reward = r.flag(level, "level", "GiveReward", false);
  auto bonus = r.integer(level, "level", "LevelBonus", 0, 0, 100000);

  // A copy, so that a value of the wrong type can be swapped for an empty list and the checks
  // below still run.
  Json tiers = level.contains("RewardLevels") ? level["RewardLevels"] : Json::array();
  if (!tiers.is_array()) {
    r.fault("level", "RewardLevels", "expected a list of reward tiers");
    tiers = Json::array();
  }
  for (size_t i = 0; i < tiers.size(); ++i) {
    const std::string tier = "reward tier " + std::to_string(i + 1);
    const Json& t = tiers[i];
    if (!t.is_object()) {
      r.fault(tier, "", "expected an object");
      continue;
    }
    auto lo = r.integer(t, tier, "MinTime", 1, 1, 100);
    auto hi = r.integer(t, tier, "MaxTime", 100, 1, 100);
    if (lo && hi && *lo > *hi) r.fault(tier, "MinTime", "is above MaxTime");
    if (!t.contains("RewardInfo") || !t["RewardInfo"].is_array()) {
      r.fault(tier, "RewardInfo", "expected a list of rewards");
      continue;
    }
    for (const Json& info : t["RewardInfo"]) {
      // A reward that is not an object gets an empty type and so falls under the same message as
      // an unknown one.
      std::string type = info.is_object() ? info.value("RewardType", "Coins") : "";
      if (type != "Coins" && type != "Other")
        r.fault(tier, "RewardInfo", "a reward needs RewardType Coins or Other");
      else
        r.integer(info, tier, "RewardAmount", 0, 0, 1000000);
    }
  }
  if (reward && *reward && tiers.empty()) r.fault("level", "RewardLevels", "GiveReward is set but no tier is given");

  // The spawn point.
  std::optional<Footprint> spawn;
  if (!level.contains("spawn") || !level["spawn"].is_object()) {
    r.fault("spawn", "", "missing: the level needs a spawn point {\"at\": [x, z], \"heading\": h}");
  } else {
    const Json& s = level["spawn"];
    auto at = r.numbers(s, "spawn", "at", false, true);
    auto heading = r.number(s, "spawn", "heading", 0, -360, 360);
    // The footprint takes the biggest car's size, so a start that is clear for it is clear for
    // smaller cars too.
    if (at && heading)
      spawn = Footprint{(*at)[0], (*at)[2], ctx.biggestCar.width / 2, ctx.biggestCar.length / 2, *heading};
  }

  std::vector<Placed> pieces, objectives;
  if (level.contains("pieces") && !level["pieces"].is_array()) r.fault("level", "pieces", "expected a list of pieces");
  else if (level.contains("pieces"))
    for (size_t i = 0; i < level["pieces"].size(); ++i) {
      const Json& p = level["pieces"][i];
      // An entry that is not an object gets an empty kind, and readPiece() reports it. Unnamed
      // pieces are called by kind and place in the list: a cone as fourth entry becomes Cone4.
      std::string kind = p.is_object() ? p.value("piece", "") : "";
      if (kind == "gate" || kind == "park")
        r.fault("piece " + std::to_string(i + 1) + " (" + kind + ")", "piece",
                "gates and parking bays are objectives: list them under Objectives");
      else
        readPiece(p, "piece " + std::to_string(i + 1), std::string(1, char(std::toupper(kind.empty() ? 'p' : kind[0]))) +
                                                           kind.substr(kind.empty() ? 0 : 1) + std::to_string(i + 1),
                  r, ctx, pieces);
    }

  Json objectiveRecords = Json::array();
  if (!level.contains("Objectives") || !level["Objectives"].is_array() || level["Objectives"].empty()) {
    r.fault("level", "Objectives", "the level needs at least one objective");
  } else {
    for (size_t i = 0; i < level["Objectives"].size(); ++i) {
      const Json& o = level["Objectives"][i];
      const std::string label = "objective " + std::to_string(i + 1);
      std::string kind = o.is_object() ? o.value("piece", "") : "";
      if (o.is_object() && kind != "gate" && kind != "park") {
        r.fault(label, "piece", "an objective is a gate or a park, found '" + kind + "'");
        continue;
      }
      // Shows afterwards how many pieces the call added: none after a fault that stopped it, one
      // as a rule, more for a row, which an objective may not be.
      size_t before = objectives.size();
      readPiece(o, label, "Objective" + std::to_string(i + 1), r, ctx, objectives);
      if (objectives.size() > before + 1) r.fault(label + " (" + kind + ")", "count", "an objective is one piece");
      std::string where = label + " (" + kind + ")";
      std::string key = o.is_object() && o.contains("Instruction") && o["Instruction"].is_string()
                            ? o["Instruction"].get<std::string>()
                            : "";
      if (key.empty()) r.fault(where, "Instruction", "every objective needs an instruction");
      else if (ctx.checkInstructionKeys && !ctx.instructionKeys.count(key))
        r.fault(where, "Instruction", "'" + key + "' is not in the text table");
      // Only a single placed piece gets a record. In level 3 the first unnamed objective has the
      // FinishPoint Level_3/Objective1.
      if (objectives.size() == before + 1)
        objectiveRecords.push_back(
            {{"FinishPoint", levelName + "/" + objectives.back().object["name"].get<std::string>()}, {"Instruction", key}});
    }
  }

  // Where the car starts and the gates it must pass must be clear of obstacles.
  for (const Placed& o : pieces) {
    // Only kinds with a collider size in kinds() can block the start or an objective.
    if (!o.obstacle) continue;
    if (spawn && overlaps(*spawn, o.footprint))
      r.fault("spawn", "at", "the car would start inside " + o.label);
    for (const Placed& g : objectives)
      if (overlaps(g.footprint, o.footprint)) r.fault(g.label, "at", "overlaps " + o.label);
  }
  // Records refer to objects by path, such as Level_3/Objective1, so a second object of that name
  // would make the path ambiguous. Pieces and objectives therefore share one set.
  std::set<std::string> names;
  for (const auto* list : {&pieces, &objectives})
    for (const Placed& p : *list)
      if (!names.insert(p.object["name"].get<std::string>()).second)
        r.fault(p.label, "name", "another piece of the level has the name '" + p.object["name"].get<std::string>() + "'");

  // Past this point each optional read above holds a value, because each nullopt came with a
  // fault. The plain dereferences below depend on that, so a new check that yields nullopt must
  // report a fault too.
  if (!e.faults.empty()) return e;

  Json children = Json::array();
  children.push_back({{"name", "Spawn"},
                      {"position", Json::array({spawn->x, 0.1, spawn->z})},
                      {"rotation", vec3(0, spawn->heading, 0)}});
  // The objects are moved out only now, since the objective records and the name check above still
  // read them.
  for (auto* list : {&pieces, &objectives})
    for (Placed& p : *list) children.push_back(std::move(p.object));
  e.object = {{"name", levelName}, {"children", std::move(children)}};
  if (night) e.object["components"] = Json::array({{{"type", "LevelSetting"}}});
  e.record = {{"LevelObject", levelName},
              {"playerCar", Json::array({{{"Item", nullptr}, {"SpawnPoint", levelName + "/Spawn"}}})},
              {"Objectives", std::move(objectiveRecords)},
              {"isTimeBased", *timed},
              {"Minutes", *minutes},
              {"Seconds", *seconds},
              {"GiveReward", *reward},
              {"RewardLevels", tiers}};
  e.bonus = *bonus;
  return e;
}

CarSize biggestCarIn(const Json& sceneObjects) {
  CarSize biggest;
  if (!sceneObjects.is_array()) return biggest;
  for (const Json& o : sceneObjects) {
    if (!o.is_object() || !o.contains("components") || !o["components"].is_array()) continue;
    bool car = false;
    for (const Json& c : o["components"]) car = car || (c.is_object() && c.value("type", "") == "CarController");
    if (!car) continue;
    for (const Json& c : o["components"])
      if (c.is_object() && c.value("type", "") == "BoxCollider" && c.contains("size") && c["size"].is_array() &&
          c["size"].size() == 3 && c["size"][0].is_number() && c["size"][2].is_number()) {
        biggest.width = std::max(biggest.width, c["size"][0].get<float>());
        biggest.length = std::max(biggest.length, c["size"][2].get<float>());
      }
  }
  return biggest;
}

// Built once on first use and then shared, so assets changed later are not seen. A scene or text
// table that cannot be read leaves its part at the defaults without an error.
const Context& assetContext() {
  static const Context ctx = [] {
    Context c;
    if (auto file = engine::Resources::locateAsset("scenes/Gameplay.json"))
      if (auto text = engine::Resources::readFile(*file)) {
        std::string problem;
        auto scene = engine::parseJsonText(*text, problem);
        if (scene && scene->is_object() && scene->contains("objects")) c.biggestCar = biggestCarIn((*scene)["objects"]);
      }
    if (auto text = engine::Resources::LoadText("My/lang")) {
      TextTable table = TextTable::parse(*text, "lang.txt");
      for (auto& [key, value] : table.chinese) c.instructionKeys.insert(key);
      // Switched on only once the keys are in, or expand() would call each instruction unknown.
      c.checkInstructionKeys = true;
    }
    return c;
  }();
  return ctx;
}

// Stops at the first number without a file: with levels 1, 2 and 4 present, two paths come back.
// Index i is therefore level i + 1, which the callers rely on.
std::vector<std::string> levelFiles() {
  std::vector<std::string> files;
  for (int n = 1;; ++n) {
    auto f = engine::Resources::locateAsset("levels/level" + std::to_string(n) + ".json");
    if (!f) break;
    files.push_back(*f);
  }
  return files;
}

namespace {

// Guards gPlayable. load() takes it just for the write and not while it reads and expands, so two
// threads may expand the same level, and the later result stands.
std::mutex gPlayableMutex;
std::map<int, bool> gPlayable;  // level number -> its file expanded without fault

// Reads and expands level `number` from its file.
Expanded load(const std::string& path, int number, const Context& ctx) {
  std::string shown = "levels/level" + std::to_string(number) + ".json";
  Expanded e;
  auto text = engine::Resources::readFile(path);
  if (!text) {
    e.faults.push_back({shown, "", "", "cannot read the file"});
  } else {
    // Nesting capped and every number checked before anything walks the tree.
    std::string problem;
    auto j = engine::parseJsonText(*text, problem);
    if (!j) e.faults.push_back({shown, "", "", problem});
    else e = expand(*j, number, shown, ctx);
  }
  // Written on each load, so loading again with another context replaces the earlier answer.
  std::lock_guard lock(gPlayableMutex);
  gPlayable[number] = e.faults.empty();
  return e;
}

}  // namespace

// Appends one record, one bonus and one scene object for each level file, in order of their
// numbers. Should the scene hold several QZ_GameController components, the last one found receives
// them.
void expandIntoScene(Json& sceneObjects) {
  Json* controller = nullptr;
  for (Json& o : sceneObjects)
    if (o.is_object() && o.contains("components") && o["components"].is_array())
      for (Json& c : o["components"])
        if (c.is_object() && c.value("type", "") == "QZ_GameController") controller = &c;
  if (!controller) {
    engine::Log::error("The level files need a QZ_GameController in the scene");
    return;
  }
  // The text table's keys are copied only for a scene whose cars differ from the game's own.
  const Context& assets = assetContext();
  CarSize car = biggestCarIn(sceneObjects);
  std::optional<Context> own;
  // The bay and spawn checks depend on the car size, so a scene with other cars needs a context of
  // its own.
  if (car.width != assets.biggestCar.width || car.length != assets.biggestCar.length) {
    own = assets;
    own->biggestCar = car;
  }
  const Context& ctx = own ? *own : assets;
  // operator[] creates an absent key as null, which is then made a list. Entries already there are
  // kept, and those from the files follow them.
  Json& levels = (*controller)["Levels"];
  Json& bonus = (*controller)["LevelBonus"];
  if (!levels.is_array()) levels = Json::array();
  if (!bonus.is_array()) bonus = Json::array();
  auto files = levelFiles();
  // Held back until the loop is done: controller, levels and bonus point into sceneObjects, and
  // growing that array can move its elements and leave them dangling.
  std::vector<Json> added;
  for (size_t i = 0; i < files.size(); ++i) {
    int number = int(i) + 1;
    Expanded e = load(files[i], number, ctx);
    if (!e.faults.empty()) {
      // One error per level, naming the first fault; the level keeps its number and stays locked.
      engine::Log::error("Level " + std::to_string(number) + " cannot be played (" + std::to_string(e.faults.size()) +
                         " fault" + (e.faults.size() == 1 ? "" : "s") + "), the first: " + e.faults.front().text());
      std::string name = "Level_" + std::to_string(number);
      e.object = {{"name", name}};
      // The empty record holds the place in the list: with level 2 faulty, level 3 is still the
      // third one added.
      e.record = {{"LevelObject", name}, {"playerCar", Json::array()}, {"Objectives", Json::array()}};
    }
    levels.push_back(std::move(e.record));
    bonus.push_back(e.bonus);
    added.push_back(std::move(e.object));
  }
  for (Json& o : added) sceneObjects.push_back(std::move(o));
}

void registerExpander() { engine::JsonSceneSource::registerExpander("levels", expandIntoScene); }

// Answers from gPlayable if the level has been loaded before, and otherwise loads it now against
// the game's own assets. The inner block frees the mutex before load(), which locks it again and
// would otherwise deadlock. A level without a file gives false and is not remembered.
bool isPlayable(int level) {
  {
    std::lock_guard lock(gPlayableMutex);
    if (auto it = gPlayable.find(level); it != gPlayable.end()) return it->second;
  }
  auto path = engine::Resources::locateAsset("levels/level" + std::to_string(level) + ".json");
  if (!path) return false;
  return load(*path, level, assetContext()).faults.empty();
}

// Loads each file again even when gPlayable knows it, because only the outcome is kept there and
// not the faults.
std::vector<Fault> checkAll() {
  std::vector<Fault> all;
  auto files = levelFiles();
  for (size_t i = 0; i < files.size(); ++i) {
    Expanded e = load(files[i], int(i) + 1, assetContext());
    all.insert(all.end(), e.faults.begin(), e.faults.end());
  }
  return all;
}

}  // namespace level_file
