#pragma once
// One small file per level (assets/levels/levelN.json), expanded into the
// gameplay scene's level objects and level records when the scene is read.
//
// {
//   "isTimeBased": true, "Minutes": 1, "Seconds": 30,        the level's time, as in Level_Data
//   "GiveReward": true, "RewardLevels": [ <Reward_Data> ],   the reward tiers, as in Level_Data
//   "LevelBonus": 20,                                         the fixed coin bonus of the level
//   "setting": "night",                                       optional: day (default) or night
//   "spawn": {"at": [x, z], "heading": 0},                   where the car starts
//   "Objectives": [ {"Instruction": "level1.goal1", "piece": "gate", "at": [0, -30]}, ... ],
//   "pieces": [ {"piece": "cone", "at": [2.4, -12], "heading": 20}, ... ]
// }
//
// The record's values (time, reward tiers) are read through the field tables
// of Level_Data and Reward_Data, so they take the ranges and defaults the
// scene loader gives them.
//
// A piece is a prefab placement: "piece" (its kind), "at" ([x, z] on the
// ground or [x, y, z]), "heading" (degrees about the vertical, 0 faces -z as
// the car does at the start), optional "name" (the object's name in the
// level; tests and designers refer to it), optional "count" and "step"
// ([dx, dz]) to lay a row of the same piece, and the few values of its kind
// (the spawn table in LevelPieces.cpp):
//   road     length, width        asphalt with lines, laid in 10 m tiles along the heading
//   kerb     length               a run of kerb stones along the heading
//   lot      size [w, l]          a plain asphalt apron
//   bay      width, length        painted bay lines
//   parked   color (red|white|blue)   a parked car, an obstacle
//   cone, barrier, lamp, tree, building   obstacles
//   fail     size [w, l], surface (wet|water)   a fail zone the car must not enter
// and as objectives, in the order the player meets them:
//   gate     width                a finish gate to drive through
//   park     width, length, isPickUp, and how the car must stand in it:
//            inside (the share of the car's footprint in the bay, 0..1), maxAngle
//            (degrees off the bay's axis), approach (any|nose-in|reverse-in)
//
// Everything lies within kWorldExtent of the origin, a level expands to at
// most kMaxObjects objects, and the spawn point, the gates and the bays lie
// clear of obstacles and fail zones.
#include <set>
#include <string>
#include <vector>

#include "platform/data/FieldCodec.h"

namespace level_file {

using engine::Json;

inline constexpr float kWorldExtent = 500.0f;  // metres from the origin, along x and along z
inline constexpr int kMaxObjects = 2000;       // scene objects of one level, road tiles and kerb stones included

struct CarSize {
  float width = 0;
  float length = 0;
};

// A fault of a level file, named by file, piece and field.
struct Fault {
  std::string file, piece, field, message;
  std::string text() const;
};

// What the checks need from beyond the file itself.
struct Context {
  CarSize biggestCar;                     // every bay must be larger
  std::set<std::string> instructionKeys;  // the keys of the text table
  bool checkInstructionKeys = false;      // a key the table lacks is a fault (the validator's view)
};

struct Expanded {
  Json object;  // the level object "Level_N" with its pieces as children
  Json record;  // its Level_Data entry as the scene would author it
  int bonus = 0;
  std::vector<Fault> faults;  // when not empty, object and record are not to be used
};

// Checks and expands one level file's JSON; `fileName` names it in the faults.
Expanded expand(const Json& level, int number, const std::string& fileName, const Context& ctx);

// The biggest of the scene's drivable cars (objects with a CarController), from their colliders.
CarSize biggestCarIn(const Json& sceneObjects);

}  // namespace level_file
