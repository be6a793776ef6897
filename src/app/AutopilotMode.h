#pragma once
// --autopilot: the autopilot drives every level played this run, and says
// how the first one ends (exit code 5 when it is lost).
#include "app/RunMode.h"

class AutopilotMode : public RunMode {
 public:
  // stopWhenDecided: end the run once the level is decided (headless, nothing recorded).
  explicit AutopilotMode(bool stopWhenDecided) : stopWhenDecided_(stopWhenDecided) {}

  void beforeFrame(engine::World& world) override;
  void drawn(engine::World& world, engine::Backend&, const Frame& frame) override;
  bool shown(engine::World&, engine::Backend&, const Frame&) override { return !(reported_ && stopWhenDecided_); }
  int exitCode() const override { return exitCode_; }

 private:
  bool stopWhenDecided_;
  bool reported_ = false;
  int exitCode_ = 0;
};
