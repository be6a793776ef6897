#pragma once
// What every run does before its first frame and after its last: the data
// folder, the log, the preference store, the window and the sound device, and
// the first scene. Whatever was opened is closed again when it goes.
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "replay/Replay.h"
#include "platform/backend/Backend.h"

namespace engine {
class World;
}

class Launch {
 public:
  // The frames a second stored in the preferences (0 uncapped); --fps goes over it.
  static constexpr const char* kFpsPref = "fps";
  // The window as the player last left it.
  static constexpr const char* kWindowWidthPref = "window.width", *kWindowHeightPref = "window.height",
                               *kFullscreenPref = "window.fullscreen";

  ~Launch();
  // 0, or the exit code after the reason was printed.
  int start(const Options& options);
  int loadFirstScene(const Options& options, engine::World& world);

  engine::Backend& backend() { return *backend_; }
  // The peak memory at each stage so far, for --bench-frames.
  FrameStats& stats() { return stats_; }
  // The attempt a --replay plays back, read before anything is opened.
  const std::optional<replay::Recording>& toReplay() const { return toReplay_; }

 private:
  // The autopilot, the newcomer, a recording and a replay play one level straight away.
  bool scripted(const Options& o) const { return o.autopilot || o.newcomer || !o.record.empty() || toReplay_; }

  std::unique_ptr<engine::Backend> backend_;
  FrameStats stats_;
  std::optional<replay::Recording> toReplay_;
  bool prefsOpen_ = false;
  bool remembersWindow_ = false;
};

// Prints "carpark: <message>" to stderr and gives back the code.
int fail(const std::string& message, int code);
