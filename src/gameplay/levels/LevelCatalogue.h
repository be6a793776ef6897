#pragma once
// The catalogue of playable levels: level n is read from levelPath(n) of the
// assets, for n from 1 to the gameplay scene's PlayableLevels. A level whose
// file is missing or faulty keeps its number, costs one error naming it and
// shows locked; the levels after it keep theirs.
#include <string>
#include <vector>

#include "gameplay/levels/LevelFile.h"

namespace level_file {

// "levels/level7.json": where level n lives among the assets.
std::string levelPath(int number);
// 7 for ".../levels/level7.json", 0 for a path that names no level file.
int levelNumberOf(const std::string& path);

// What the checks take from the assets, each read once: the cars of the
// gameplay scene and the keys of the text table; the number of levels it plays
// and of the cars it can place (0 when the scene cannot be read).
const Context& assetContext();
int assetLevelCount();
int assetCarCount();

// Reads and expands level `number` from the file at `path`; a fault names the
// file `shown`, levelPath(number) when that is empty.
Expanded loadLevel(const std::string& path, int number, const Context& ctx, const std::string& shown = "");

// The scene expander "levels": adds each level's object to the scene, its record
// to the controller's level list and its bonus to the bonus list.
void expandIntoScene(Json& sceneObjects);
void registerExpander();

// False for a level whose file is missing or faulty, or beyond the catalogue:
// level selection shows it locked.
bool isPlayable(int level);

// Every fault of every level of the assets' catalogue (missing files
// included), for the validator.
std::vector<Fault> checkAll();

}  // namespace level_file
