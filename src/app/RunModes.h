#pragma once
// The run modes the flags ask for, in the order they see each frame.
#include <chrono>

#include "app/CommandLine.h"

class FrameLoop;
class Launch;
namespace engine {
class World;
}

// 0, or the exit code after the reason was printed.
int addRunModes(FrameLoop& loop, const Options& options, Launch& launch, engine::World& world,
                std::chrono::steady_clock::time_point processStart);
