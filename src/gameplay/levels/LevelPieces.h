#pragma once
// The spawn table of level pieces: one row per kind with its prefab, its own
// fields and what one placement of it expands to, and the reading of one
// piece entry (a row of them when it has a count) into placed objects.
#include <string>
#include <vector>

#include "gameplay/levels/Ground.h"
#include "gameplay/levels/LevelSchema.h"

namespace level_file {

enum class Role { Piece, Objective };

// One placed piece after reading: where, which way, and its object JSON.
struct Placed {
  std::string label;  // "piece 4 (cone)" or "objective 2 (park) #3"
  std::string kind;
  groundplane::Box footprint;
  bool obstacle = false;  // solid: the car must not start in it and gates must be clear of it
  Json object;
};

struct PieceContext {
  const Context& level;
  int objectsLeft = kMaxObjects;  // counts down as placements are made, tiles and stones included
  bool full = false;              // the ceiling was reached: the rest of the file is not laid out
};

// Reads entry `p` (`label` is "piece 3" or "objective 1") into `out`.
// `role` says which kinds are allowed there. `defaultName` names an unnamed one.
void readPiece(const Json& p, const std::string& label, Role role, const std::string& defaultName, Reader& r,
               PieceContext& ctx, std::vector<Placed>& out);

// The objects one level object holds, itself and its children's children included.
int objectCount(const Json& object);

}  // namespace level_file
