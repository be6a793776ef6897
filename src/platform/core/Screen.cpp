/*
 * Keeps the surface size in two file-local integers; a non-positive width or height leaves both
 * unchanged.
 */
#include "platform/core/Screen.h"

namespace engine {
namespace {
int screenWidth = 1280, screenHeight = 720;
}
int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
void Screen::setSize(int w, int h) {
  if (w > 0 && h > 0) {
    screenWidth = w;
    screenHeight = h;
  }
}
}  // namespace engine
