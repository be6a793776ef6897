/*
 * Times each frame from its start until it has been shown, and prints the report at the end.
 */
#include "app/BenchFramesMode.h"

#include <cstdio>

bool BenchFramesMode::shown(engine::World&, engine::Backend&, const Frame& frame) {
  stats_.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frame.start).count());
  // Noted once, right after the first frame's time is added.
  if (stats_.count() == 1) stats_.noteMemory("first frame");
  return true;
}

void BenchFramesMode::finish(engine::World&) {
  std::printf("%s\n%s\n", stats_.report().c_str(), stats_.memoryReport().c_str());
}
