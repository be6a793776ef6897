#pragma once
// What drives the frame loop: headless (fixed steps, no window, no sound
// device) or windowed (SDL window, OpenGL, OpenAL). The game code runs the same
// on both.
#include <memory>
#include <string>

namespace engine {

struct BackendOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;  // false: no pacing at all, whatever fps says (benchmarks)
  int fps = -1;       // frames a second: below 0 the display's rate, 0 uncapped
  // Tell the game when the window goes away (WindowAway): the program does;
  // test windows, which take the focus from one another, do not.
  bool reportAway = false;
  float headlessStep = 1.0f / 60.0f;
  std::string title = "carpark";
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool init(const BackendOptions& options) = 0;
  // Feeds input; false once the user closed the window.
  virtual bool pumpEvents() = 0;
  // Real seconds since the last frame (the fixed step headless).
  virtual float frameDelta() = 0;
  virtual void present() = 0;
  virtual bool saveScreenshot(const std::string& /*path*/) { return false; }
  virtual bool windowed() const = 0;
  // After a failed init: there was no display to open the window on (a stale
  // DISPLAY, a display server that went away), rather than a broken driver.
  virtual bool noDisplay() const { return false; }
  // The rate the game can do with while the player leaves the input alone
  // (a paused level shows a still picture, a menu only small animations):
  // after a second without events frames come at it until the next event,
  // which is taken at once. 0: the full pace always.
  virtual void setIdleRate(double /*hz*/) {}
  // The window as the player left it: its size out of fullscreen, and
  // whether it is fullscreen. False without a window.
  virtual bool windowState(int& /*width*/, int& /*height*/, bool& /*fullscreen*/) const { return false; }
  // What paces the frames, once init has chosen it ("" headless).
  virtual std::string pacing() const { return ""; }
};

std::unique_ptr<Backend> makeHeadlessBackend();
// Null when the windowed backend is not available in this build.
std::unique_ptr<Backend> makeWindowedBackend();

}  // namespace engine
