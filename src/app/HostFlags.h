#pragma once
// Hands the bridge flags from the command line to the game.
#include "app/CommandLine.h"

void applyHostFlags(const Options& options);
