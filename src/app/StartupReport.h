#pragma once
// How long a launch takes to become playable: from process start to the
// first presented frame, to each scene's first frame, and how much of it the
// scenes spent in their authored waits (the advisory and the splash do
// nothing but wait). Printed once, when the main menu's first frame is up:
// by then its buttons are laid out and take clicks.
#include <string>
#include <vector>

class StartupReport {
 public:
  // After each presented frame: the active scene and the milliseconds since start.
  void framePresented(const std::string& scene, double ms);
  bool done() const { return done_; }
  // The report's lines, once done.
  const std::vector<std::string>& lines() const { return lines_; }

  static constexpr const char* kMenuScene = "MainMenu";

 private:
  std::vector<std::string> lines_;
  std::string scene_;
  double sceneFirst_ = 0, sceneLast_ = 0, waits_ = 0;
  bool any_ = false, done_ = false;
};
