#pragma once
// --record and --replay: the attempt's inputs written when the level is
// decided, or a recorded attempt played back and its end compared.
#include <memory>
#include <optional>

#include "app/RunMode.h"
#include "replay/Replay.h"

class AttemptMode : public RunMode {
 public:
  // Null (and the reason printed, *failed set to 2) when the level has no car.
  static std::unique_ptr<AttemptMode> record(engine::World& world, std::string path, int* failed);
  static std::unique_ptr<AttemptMode> replay(engine::World& world, const replay::Recording& recording, int* failed);

  float frameLength(float dt) override { return attempt_ ? attempt_->nextFrame(dt) : dt; }
  bool shown(engine::World&, engine::Backend&, const Frame&) override;
  // Stopped before the level was decided: what there is.
  void finish(engine::World&) override { if (attempt_) close(); }
  int exitCode() const override { return exitCode_; }

 private:
  AttemptMode(std::unique_ptr<replay::Session> attempt, std::string path, std::optional<replay::Recording> expected);
  void close();

  std::unique_ptr<replay::Session> attempt_;
  std::string path_;                             // where a recording goes
  std::optional<replay::Recording> expected_;    // what a replay should end as
  int exitCode_ = 0;
};
