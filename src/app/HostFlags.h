#pragma once
// Hands the bridge flags to the game and installs the game's start-up hooks.
#include "app/CommandLine.h"

namespace engine {
class World;
}

void applyHostFlags(const Options& options);
void installStartupHooks(engine::World& world);
