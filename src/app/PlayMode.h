#pragma once
// The player's own launch: through the advisory and the splash to the menu,
// or straight into the scene --scene names.
#include <string>

#include "app/CommandLine.h"

namespace engine {
class World;
}

// The level and car --level and --car ask for, as level and car selection would leave them.
void choosePlayerLevelAndCar(const Options& options);
// Readies the world for the player's launch; the scene to load first (empty when there is none).
std::string startPlay(const Options& options, engine::World& world);
