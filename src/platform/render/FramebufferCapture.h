#pragma once
// Reading back what was drawn: screenshots, and the tests that check pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct CapturedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, as a picture file stores them
  bool empty() const { return rgba.empty(); }
  // Pixel at (x, y) with y from the TOP; {0,0,0,0} outside.
  std::uint32_t at(int x, int y) const;
};

// Reads the currently bound read framebuffer (the default one: its back buffer,
// or its front buffer once the frame was presented). Empty without a context.
CapturedImage captureFramebuffer(int width, int height, bool frontBuffer = false);

// Writes a PNG; false (and a logged error) when the file cannot be written.
bool writePng(const std::string& path, const CapturedImage& image);

}  // namespace engine
