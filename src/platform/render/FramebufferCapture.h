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

// Reads the window's back buffer: the frame drawn so far. Empty without a context.
CapturedImage captureFramebuffer(int width, int height);

// Writes a PNG; false (and a logged error) when the file cannot be written.
bool writePng(const std::string& path, const CapturedImage& image);

}  // namespace engine
