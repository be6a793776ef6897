#pragma once
// Runs frames until the window closes, the game quits, or the frame or
// seconds limit is reached, calling each run mode around every frame.
#include <memory>
#include <optional>
#include <vector>

#include "app/RunMode.h"

struct FrameLimits {
  std::optional<int> frames;
  std::optional<float> seconds;  // of frame time
};

class FrameLoop {
 public:
  void add(std::unique_ptr<RunMode> mode) { if (mode) modes_.push_back(std::move(mode)); }
  // The first mode's exit code above 0, else 0.
  int run(engine::World& world, engine::Backend& backend, const FrameLimits& limits);

 private:
  std::vector<std::unique_ptr<RunMode>> modes_;
};
