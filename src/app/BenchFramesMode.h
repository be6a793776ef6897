#pragma once
// --bench-frames: the time of every frame, printed at the end as percentiles
// with the peak memory of each stage of the run.
#include "app/FrameStats.h"
#include "app/RunMode.h"

class BenchFramesMode : public RunMode {
 public:
  // The stats already hold the memory noted while the run was set up.
  explicit BenchFramesMode(FrameStats stats) : stats_(std::move(stats)) {}
  bool shown(engine::World&, engine::Backend&, const Frame& frame) override;
  void finish(engine::World&) override;

 private:
  FrameStats stats_;
};
