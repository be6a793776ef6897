#pragma once
// A way of running the game (the autopilot, a recording, a replay, frame
// statistics, a screenshot, the start-up report) hooked into the frame loop.
// Each hook has a default that leaves the frame alone, so a mode overrides
// only what it is about.
#include <chrono>

namespace engine {
class Backend;
class World;
}  // namespace engine

struct Frame {
  int index = 0;        // from 0
  bool last = false;    // the frame limit or the seconds end with this one
  std::chrono::steady_clock::time_point start;  // before the frame's length was read
};

class RunMode {
 public:
  virtual ~RunMode() = default;
  // The length the world's next frame gets.
  virtual float frameLength(float dt) { return dt; }
  virtual void beforeFrame(engine::World&) {}
  // After the world's frame, before it is shown.
  virtual void drawn(engine::World&, engine::Backend&, const Frame&) {}
  // After the frame is shown; false ends the run.
  virtual bool shown(engine::World&, engine::Backend&, const Frame&) { return true; }
  // When the loop has ended, for whatever reason.
  virtual void finish(engine::World&) {}
  // Above 0 when the mode failed or saw the game fail; the program's exit code.
  virtual int exitCode() const { return 0; }
};
