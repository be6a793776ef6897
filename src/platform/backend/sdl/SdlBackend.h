#pragma once
// The desktop (and, later, phone) backend: an SDL2 window with an OpenGL 3.3
// core context (OpenGL ES 3.0 on Android), real frame times, and SDL's events
// fed to engine::Input and engine::Screen.
#include <cstdint>
#include <string>

#include <SDL2/SDL.h>
#include <glm/vec2.hpp>

#include "platform/backend/Backend.h"
#include "platform/backend/FramePacing.h"

namespace engine {

class SdlBackend : public Backend {
 public:
  // OpenGL ES 3.0 instead of desktop GL 3.3 core: the default on Android, and
  // what the tests use on the desktop to check that every shader builds there too.
#ifdef __ANDROID__
  explicit SdlBackend(bool openGlEs = true) : gles_(openGlEs) {}
#else
  explicit SdlBackend(bool openGlEs = false) : gles_(openGlEs) {}
#endif
  ~SdlBackend() override;

  bool init(const BackendOptions& options) override;
  bool pumpEvents() override;
  float frameDelta() override;
  void present() override;
  // Reads the frame drawn so far (call it before present()) and writes a PNG.
  bool saveScreenshot(const std::string& path) override;
  bool windowed() const override { return true; }
  bool noDisplay() const override { return noDisplay_; }
  void setIdleRate(double hz) override { idleHz_ = hz; }
  // How long without events makes the player idle.
  static constexpr double kIdleAfterSeconds = 1;
  std::string pacing() const override { return pacingText_; }
  const std::string& videoDriver() const { return videoDriver_; }

  bool windowState(int& width, int& height, bool& fullscreen) const override;
  void toggleFullscreen();
  bool isFullscreen() const;

 private:
  void handle(const SDL_Event& e);
  void updateScreenSize();
  glm::vec2 toPixels(int windowX, int windowY) const;
  void shutdown();
  void choosePacing(const BackendOptions& options);
  // Idle: waits for an event or the end of the idle rate's slot.
  bool waitWhileIdle();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool gles_ = false;
  bool videoInitialised_ = false;
  bool padsInitialised_ = false;
  bool quit_ = false;
  bool noDisplay_ = false;
  bool reportAway_ = false;
  std::string videoDriver_;
  std::string pacingText_;
  FramePacer pacer_;
  double idleHz_ = 0;
  std::uint64_t lastEventCounter_ = 0;
  std::uint64_t lastCounter_ = 0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // the last size out of fullscreen
};

}  // namespace engine
