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
  bool vsync = true;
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
};

std::unique_ptr<Backend> makeHeadlessBackend();
// Null when the windowed backend is not available in this build.
std::unique_ptr<Backend> makeWindowedBackend();

}  // namespace engine
