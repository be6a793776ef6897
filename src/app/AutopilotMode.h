#pragma once
// --autopilot and --newcomer: the autopilot, or the newcomer model with its
// seed, drives every level played this run, and says how the first one ends
// (exit code 5 when it is lost).
#include <optional>

#include "app/RunMode.h"

class AutopilotMode : public RunMode {
 public:
  // stopWhenDecided: end the run once the level is decided (headless, nothing
  // recorded). A newcomer seed: the newcomer drives instead of the autopilot.
  AutopilotMode(bool stopWhenDecided, std::optional<unsigned> newcomer)
      : stopWhenDecided_(stopWhenDecided), newcomer_(newcomer) {}

  void beforeFrame(engine::World& world) override;
  void drawn(engine::World& world, engine::Backend&, const Frame& frame) override;
  bool shown(engine::World&, engine::Backend&, const Frame&) override { return !(reported_ && stopWhenDecided_); }
  int exitCode() const override { return exitCode_; }

 private:
  bool stopWhenDecided_;
  std::optional<unsigned> newcomer_;
  bool reported_ = false;
  int exitCode_ = 0;
};
