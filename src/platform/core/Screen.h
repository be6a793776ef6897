#pragma once
// The size of the drawing surface in pixels. The windowed backend keeps it up
// to date; headless it is the size given on the command line (1280x720).
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void setSize(int width, int height);
};

}  // namespace engine
