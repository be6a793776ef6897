/*
 * Holds the table of piece kinds and turns one level entry into placed objects. readPiece finds
 * the kind's row, reads the common fields and then the kind's own through readValues, and fills a
 * Shape: first from the row's solid collider, then through the row's expansion if it has one. The
 * finished shape is counted against the level's remaining budget and stamped out once per
 * placement. Faults go to the shared Reader, and some of them do not stop the entry from being
 * placed, so the caller must check the Reader before using the output.
 */
#include "gameplay/levels/LevelPieces.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>

#include "platform/core/Resources.h"

namespace level_file {

using engine::detail::jsonKind;

namespace {

constexpr float kMaxHeight = 100.0f;  // metres above or below the ground
// The bay sizes are both the defaults and the divisors for the scale of the bay prefab, so a
// default bay keeps scale 1. Changing them rescales every bay.
constexpr float kBayWidth = 2.8f, kBayLength = 5.5f, kGateWidth = 7.36f;

// One value of a kind beyond the fields every piece has.
struct FieldSpec {
  enum Type { Number, Size, Flag, Choice } type;
  const char* name;
  // For a Flag, a fallback other than 0 means true. A Size gets no fallback from readValues, and
  // min and max serve only Number and Size.
  float fallback = 0, min = 0, max = 0;
  std::vector<std::string> choices = {};  // the first is the default
};

// A kind's own values after reading, defaults filled in.
struct Values {
  // Keyed by field name. The lookups use at(), which throws if an expansion asks for a field that
  // its row does not declare with that type.
  std::map<std::string, float> numbers;
  std::map<std::string, Point> sizes;
  std::map<std::string, bool> flags;
  std::map<std::string, std::string> choices;
  // Needed because a default and a value written in the file look the same once they are in the
  // maps.
  std::vector<std::string> given;  // the fields the entry names itself
  float number(const char* name) const { return numbers.at(name); }
  bool isGiven(const char* name) const { return std::count(given.begin(), given.end(), name) > 0; }
};

// What one placement of a kind is made of.
struct Shape {
  Json base;  // name and prefab
  Json components = Json::array();
  Json children = Json::array();
  float halfWidth = 0, halfLength = 0;  // its footprint
};

// Where an expansion reports a fault of its values.
struct Check {
  // All references, so a Check must not outlive the call it is made for.
  Reader& reader;
  const std::string& where;
  const Context& ctx;
};

using Expansion = std::function<void(const Values&, Shape&, const Check&)>;

// A solid obstacle's collider: width, height, length; none when the width is 0.
struct Solid {
  float width = 0, height = 0, length = 0;
};

// A new kind needs a row here. A kind with a solid collider and no values of its own needs no
// expansion, as the cone row shows.
struct KindRow {
  const char* kind;
  const char* prefab;  // checked to exist in the assets; "" when the expansion names its own
  Role role;
  std::vector<FieldSpec> fields;
  Solid solid;
  Expansion expand = nullptr;
};

Json vec3(float x, float y, float z) { return Json::array({x, y, z}); }

Json boxCollider(float w, float h, float l, bool trigger = false) {
  // The centre is raised by half the height so that the box stands on the object's origin: a
  // height of 2 spans 0 to 2.
  Json c = {{"type", "BoxCollider"}, {"size", vec3(w, h, l)}, {"center", vec3(0, h / 2, 0)}};
  if (trigger) c["isTrigger"] = true;
  return c;
}

Json plane(const std::string& name, float w, float l, float y, Json material) {
  return {{"name", name},
          {"position", vec3(0, y, 0)},
          {"components", Json::array({{{"type", "MeshRenderer"},
                                       {"mesh", "plane"},
                                       {"size", vec3(w, 1, l)},
                                       {"castShadows", false},
                                       {"material", std::move(material)}}})}};
}

// Every bay must hold every car.
void bayHoldsTheCars(float width, float length, const Check& c) {
  const CarSize& car = c.ctx.biggestCar;
  // A bay of exactly the car's size is refused too. If both sides are too small, the fault names
  // the width.
  if (width <= car.width || length <= car.length)
    c.reader.fault(c.where, width <= car.width ? "width" : "length",
                   "the bay (" + Reader::trim(width) + " x " + Reader::trim(length) +
                       " m) must be larger than the biggest car (" + Reader::trim(car.width) + " x " +
                       Reader::trim(car.length) + " m)");
}

// clang-format off
const std::vector<KindRow>& spawnTable() {
  // Built once on the first call and never changed, so the row pointers that rowOf hands out stay
  // valid.
  static const std::vector<KindRow> table = {
      {"road", "Visual/Road", Role::Piece,
       {{FieldSpec::Number, "length", 10, 1, 1000}, {FieldSpec::Number, "width", 7, 2, 40}}, {},
       [](const Values& v, Shape& s, const Check&) {
         float length = v.number("length"), width = v.number("width");
         // Tiles of about 10 m, so that the centre dashes keep their spacing.
         int tiles = std::max(1, int(std::lround(length / 10)));
         float tile = length / float(tiles);
         // The row names the prefab so that readPiece can check that it exists, but here the tiles
         // carry it. Left on the base, it would be placed once more as the parent.
         s.base.erase("prefab");
         // Tiles are centred on the piece's origin: a 20 m road has two, at z = -5 and z = 5.
         for (int i = 0; i < tiles; ++i)
           s.children.push_back({{"name", "Tile" + std::to_string(i)},
                                 {"prefab", "Visual/Road"},
                                 {"position", vec3(0, 0, -length / 2 + tile * (float(i) + 0.5f))},
                                 {"scale", vec3(width / 10, 1, tile / 10)}});
         s.halfWidth = width / 2;
         s.halfLength = length / 2;
       }},
      {"kerb", "Visual/Kerb", Role::Piece, {{FieldSpec::Number, "length", 2, 1, 1000}}, {},
       [](const Values& v, Shape& s, const Check&) {
         float length = v.number("length");
         int stones = std::max(1, int(std::lround(length / 2)));
         // Stones of 2 m from the start of the run.
         s.base.erase("prefab");
         // A run of 6 m gives 3 stones, at z = -2, 0 and 2.
         for (int i = 0; i < stones; ++i)
           s.children.push_back({{"name", "Stone" + std::to_string(i)},
                                 {"prefab", "Visual/Kerb"},
                                 {"position", vec3(0, 0.08f, -length / 2 + 2 * (float(i) + 0.5f))}});
         // The half width stays 0. A kerb is neither an obstacle nor a fail zone, so its footprint
         // serves only the check of the world's extent.
         s.halfLength = length / 2;
       }},
      {"lot", "", Role::Piece, {{FieldSpec::Size, "size", 0, 0.1f, 2 * kWorldExtent}}, {},
       [](const Values& v, Shape& s, const Check&) {
         // The texture repeats once every 4 m, so a lot of 20 x 12 m is tiled 5 by 3.
         float w = v.sizes.at("size").x, l = v.sizes.at("size").z;
         s.components.push_back({{"type", "MeshRenderer"},
                                 {"mesh", "plane"},
                                 {"size", vec3(w, 1, l)},
                                 {"castShadows", false},
                                 {"material",
                                  {{"color", "#505056"},
                                   {"texture", "Textures/asphalt"},
                                   {"uvTiling", Json::array({w / 4, l / 4})},
                                   {"smoothness", 0.12}}}});
         s.halfWidth = w / 2;
         s.halfLength = l / 2;
       }},
      {"bay", "Visual/ParkingBay", Role::Piece,
       {{FieldSpec::Number, "width", kBayWidth, 1, 10}, {FieldSpec::Number, "length", kBayLength, 1, 20}}, {},
       [](const Values& v, Shape& s, const Check& c) {
         float width = v.number("width"), length = v.number("length");
         // A fault here does not stop the expansion; the level is dropped later, when expand finds
         // the Reader not clean.
         bayHoldsTheCars(width, length, c);
         // A width of 3.5 gives 3.5 / 2.8 = 1.25.
         s.base["scale"] = vec3(width / kBayWidth, 1, length / kBayLength);
         s.halfWidth = width / 2;
         s.halfLength = length / 2;
       }},
      {"parked", "", Role::Piece, {{FieldSpec::Choice, "color", 0, 0, 0, {"red", "white", "blue"}}}, {1.8f, 1.3f, 4.4f},
       [](const Values& v, Shape& s, const Check&) {
         std::string color = v.choices.at("color");
         // The choice is one of the listed colours, so the text is not empty. "red" leads to the
         // prefab "Visual/ParkedCar_Red".
         color[0] = char(std::toupper(color[0]));
         s.base["prefab"] = "Visual/ParkedCar_" + color;
       }},
      {"cone", "Visual/Cone", Role::Piece, {}, {0.42f, 0.75f, 0.42f}},
      {"barrier", "Visual/Barrier", Role::Piece, {}, {2.4f, 0.95f, 0.3f}},
      {"lamp", "Visual/Lamp", Role::Piece, {}, {0.3f, 5.2f, 0.3f}},
      {"tree", "Visual/Tree", Role::Piece, {}, {0.5f, 3.0f, 0.5f}},
      {"building", "Visual/Building", Role::Piece, {}, {14.0f, 10.0f, 10.0f}},
      {"fail", "Logic/FailZone", Role::Piece,
       {{FieldSpec::Size, "size", 0, 0.1f, 2 * kWorldExtent},
        {FieldSpec::Choice, "surface", 0, 0, 0, {"wet", "water"}}},
       {},
       [](const Values& v, Shape& s, const Check&) {
         float w = v.sizes.at("size").x, l = v.sizes.at("size").z;
         bool water = v.choices.at("surface") == "water";
         // A trigger, not a row solid, so the placed piece is not marked as an obstacle.
         // checkReachable recognises it by its kind "fail" instead, and renaming the kind would
         // drop that check.
         s.components.push_back(boxCollider(w, 2, l, true));
         Json material = water ? Json{{"color", Json::array({0.12, 0.32, 0.48, 1.0})}, {"smoothness", 0.9}}
                               : Json{{"color", "#b9b2a3"}, {"texture", "Textures/concrete"}, {"smoothness", 0.7}};
         s.children.push_back(plane(water ? "Water" : "WetConcrete", w, l, 0.015f, material));
         s.halfWidth = w / 2;
         s.halfLength = l / 2;
       }},
      {"gate", "Logic/FinishZone", Role::Objective, {{FieldSpec::Number, "width", kGateWidth, 3, 20}}, {},
       [](const Values& v, Shape& s, const Check&) {
         float width = v.number("width");
         // The trigger is 0.4 m narrower than the gate, and the footprint follows the trigger: the
         // default 7.36 gives 6.96 wide, so a half width of 3.48. The gate prefab is scaled by
         // 7.36 / 9.2 = 0.8.
         s.components.push_back(boxCollider(width - 0.4f, 3, 1.5f, true));
         s.children.push_back({{"name", "Gate"}, {"prefab", "Visual/FinishGate"}, {"scale", vec3(width / 9.2f, 1, 1)}});
         s.halfWidth = (width - 0.4f) / 2;
         s.halfLength = 0.75f;
       }},
      {"park", "Logic/ParkingZone", Role::Objective,
       {{FieldSpec::Number, "width", kBayWidth, 1, 10},
        {FieldSpec::Number, "length", kBayLength, 1, 20},
        {FieldSpec::Flag, "isPickUp", 0},
        {FieldSpec::Number, "inside", 0.85f, 0, 1},
        {FieldSpec::Number, "maxAngle", 20, 0, 90},
        {FieldSpec::Choice, "approach", 0, 0, 0, {"any", "nose-in", "reverse-in"}}},
       {},
       [](const Values& v, Shape& s, const Check& c) {
         float width = v.number("width"), length = v.number("length");
         bayHoldsTheCars(width, length, c);
         // The zone is the bay inside its lines.
         s.components.push_back(boxCollider(width - 0.12f, 2, length - 0.12f, true));
         Json parking = {{"type", "ParkingCollider"}, {"isPickUp", v.flags.at("isPickUp")}};
         // How the car must stand: only what the level asks for, the zone's defaults otherwise.
         if (v.isGiven("inside")) parking["insideShare"] = v.number("inside");
         if (v.isGiven("maxAngle")) parking["maxHeadingDeg"] = v.number("maxAngle");
         if (v.isGiven("approach")) parking["approach"] = v.choices.at("approach");
         s.components.push_back(std::move(parking));
         s.children.push_back({{"name", "Lines"},
                               {"prefab", "Visual/ParkingBay"},
                               {"scale", vec3(width / kBayWidth, 1, length / kBayLength)}});
         s.children.push_back(plane("Marker", width - 0.2f, length - 0.2f, 0.02f,
                                    {{"color", Json::array({0.2, 0.85, 0.45, 0.45})},
                                     {"emission", "#1f8f4a"},
                                     {"emissionStrength", 0.6}}));
         // The footprint is the whole bay, not the slightly smaller trigger, so an obstacle on the
         // lines counts as an overlap.
         s.halfWidth = width / 2;
         s.halfLength = length / 2;
       }},
  };
  return table;
}
// clang-format on

const KindRow* rowOf(const std::string& kind) {
  for (const KindRow& row : spawnTable())
    if (kind == row.kind) return &row;
  return nullptr;
}

// Instruction is not listed here: readPiece accepts it for objectives only, and expand reads it.
const std::vector<std::string> kCommon = {"piece", "at", "heading", "name", "count", "step"};

// The kind's own values; false when one was refused.
bool readValues(const Json& p, const KindRow& row, const std::string& where, Reader& r, Values& v) {
  bool ok = true;
  // Goes on after a refused value so that the other fields are checked in the same pass.
  for (const FieldSpec& f : row.fields) {
    if (p.contains(f.name)) v.given.push_back(f.name);
    switch (f.type) {
      case FieldSpec::Number:
        if (auto n = r.number(p, where, f.name, f.fallback, f.min, f.max))
          v.numbers[f.name] = *n;
        else
          ok = false;
        break;
      case FieldSpec::Size:
        if (auto s = r.size(p, where, f.name, f.min, f.max))
          v.sizes[f.name] = *s;
        else
          ok = false;
        break;
      case FieldSpec::Flag:
        if (auto b = r.flag(p, where, f.name, f.fallback != 0))
          v.flags[f.name] = *b;
        else
          ok = false;
        break;
      case FieldSpec::Choice:
        if (auto c = r.choice(p, where, f.name, f.choices))
          v.choices[f.name] = *c;
        else
          ok = false;
        break;
    }
  }
  return ok;
}

// A slash separates the parts of paths such as "Level_3/Objective1", so a name that held one would
// break them.
bool isName(const std::string& s) { return !s.empty() && s.find('/') == std::string::npos; }

}  // namespace

int objectCount(const Json& object) {
  // Counts the object itself, then its children recursively; components do not count. A road of 30
  // m comes to 4, the parent and three tiles.
  int n = 1;
  if (object.is_object() && object.contains("children"))
    for (const Json& c : object["children"]) n += objectCount(c);
  return n;
}

// Appends one Placed per placement, or leaves `out` untouched when the entry is refused. expand
// relies on this when it compares list sizes.
void readPiece(const Json& p, const std::string& label, Role role, const std::string& defaultName, Reader& r,
               PieceContext& ctx, std::vector<Placed>& out) {
  if (ctx.full) return;
  if (!p.is_object()) {
    r.fault(label, "", "expected an object, found " + jsonKind(p));
    return;
  }
  if (!p.contains("piece") || !p["piece"].is_string()) {
    r.fault(label, "piece", "missing or not a kind name");
    return;
  }
  const std::string kind = p["piece"].get<std::string>();
  const std::string where = label + " (" + kind + ")";
  const KindRow* row = rowOf(kind);
  // Covers unknown kinds as well, so an objective gets the same message for a misspelt kind as for
  // a cone. For pieces the unknown kind is handled further down, after which row is not null.
  if (role == Role::Objective && (!row || row->role != Role::Objective)) {
    r.fault(label, "piece", "an objective is a gate or a park, found '" + kind + "'");
    return;
  }
  if (role == Role::Piece && row && row->role == Role::Objective) {
    r.fault(where, "piece", "gates and parking bays are objectives: list them under Objectives");
    return;
  }
  if (!row) {
    r.fault(where, "piece", "unknown kind '" + kind + "'");
    return;
  }
  // An empty prefab name skips the lookup. A missing prefab is reported without returning, so the
  // entry's other faults still show.
  if (*row->prefab && !engine::Resources::locateAsset(std::string("prefabs/") + row->prefab + ".json"))
    r.fault(where, "piece", std::string("its prefab ") + row->prefab + " is missing from the assets");
  for (auto f = p.begin(); f != p.end(); ++f) {
    bool known =
        std::count(kCommon.begin(), kCommon.end(), f.key()) ||
        (row->role == Role::Objective && f.key() == "Instruction") ||
        std::any_of(row->fields.begin(), row->fields.end(), [&](const FieldSpec& s) { return f.key() == s.name; });
    if (!known) r.fault(where, f.key(), "unknown field for a " + kind);
  }

  // The common fields are all read before the joint test below, so one entry can report several of
  // them at once.
  auto at = r.point(p, where, "at", true, true);
  if (at && std::fabs(at->y) > kMaxHeight) {
    r.fault(where, "at",
            "its height must lie within -" + Reader::trim(kMaxHeight) + " to " + Reader::trim(kMaxHeight) + ", found " +
                Reader::trim(at->y));
    at.reset();
  }
  auto heading = r.number(p, where, "heading", 0, -360, 360);
  auto count = r.whole(p, where, "count", 1, 1, 200);
  auto step = r.point(p, where, "step", false, false);
  // An absent step and a refused one both come back empty. Only a refused one ends the entry.
  if (p.contains("step") && !step) return;
  auto name = r.text(p, where, "name", defaultName);
  if (name && !isName(*name)) {
    // The default names from expand are neither empty nor contain a slash, so a bad name came from
    // the entry itself and p["name"] exists.
    r.fault(where, "name", "a name is a text without '/', found " + p["name"].dump());
    name.reset();
  }
  if (!at || !heading || !count || !name) return;

  Values values;
  if (!readValues(p, *row, where, r, values)) return;
  Shape shape;
  shape.base = {{"name", *name}};
  if (*row->prefab) shape.base["prefab"] = row->prefab;
  // Runs before the expansion, which may add components or replace the footprint.
  if (row->solid.width > 0) {
    shape.components.push_back(boxCollider(row->solid.width, row->solid.height, row->solid.length));
    shape.halfWidth = row->solid.width / 2;
    shape.halfLength = row->solid.length / 2;
  }
  if (row->expand) row->expand(values, shape, Check{r, where, ctx.level});
  if (!shape.components.empty()) shape.base["components"] = std::move(shape.components);
  if (!shape.children.empty()) shape.base["children"] = std::move(shape.children);

  // The ceiling is counted before anything is laid: a long row of long kerbs stops here.
  const int each = objectCount(shape.base);
  // Widened to 64 bits before multiplying. A kerb of 1000 m is 501 objects: a row of 3 takes 1503
  // of the 2000, while a row of 4 needs 2004 and is refused.
  if (std::int64_t(each) * *count > ctx.objectsLeft) {
    r.fault(where, "count",
            "the level would hold more than its ceiling of " + std::to_string(kMaxObjects) +
                " objects (road tiles and kerb stones included)");
    // Later entries, objectives included, now return at once without a fault of their own.
    ctx.full = true;
    return;
  }
  ctx.objectsLeft -= each * *count;

  float dx = step ? step->x : 0, dz = step ? step->z : 0;
  for (int i = 0; i < *count; ++i) {
    Placed placed;
    placed.label = *count > 1 ? where + " #" + std::to_string(i + 1) : where;
    placed.kind = kind;
    placed.obstacle = row->solid.width > 0;
    // The step runs along the world's axes and does not turn with the heading. From z = -10, a
    // step of [0, -3] puts three pieces at -10, -13 and -16.
    float x = at->x + dx * float(i), z = at->z + dz * float(i);
    placed.footprint = groundplane::groundBox(x, z, shape.halfWidth, shape.halfLength, *heading);
    // Only the last placement may take the base by move, since the earlier ones still copy from
    // it.
    placed.object = i + 1 < *count ? shape.base : std::move(shape.base);
    // Object names in a row count from 0 and fault labels from 1, so the placement labelled "#1"
    // is the object whose name ends in 0.
    if (*count > 1) placed.object["name"] = *name + std::to_string(i);
    placed.object["position"] = vec3(x, at->y, z);
    if (*heading != 0) placed.object["rotation"] = vec3(0, *heading, 0);
    out.push_back(std::move(placed));
  }
}

}  // namespace level_file
