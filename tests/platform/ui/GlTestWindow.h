#pragma once
// A real window with a GL 3.3 core context for the drawing tests (run under
// Xvfb in CI). open() gives null where no display is available, and the tests
// skip.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // bottom row first, as GL reads them
  const std::uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

class GlTestWindow {
 public:
  static std::unique_ptr<GlTestWindow> open(int width, int height);
  ~GlTestWindow();

  void clear(float r, float g, float b);
  Pixels read() const;
  // Saves what is on screen under <build>/ui-shots/<name>.png for a look.
  void saveShot(const std::string& name) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GlTestWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace engine::testing
