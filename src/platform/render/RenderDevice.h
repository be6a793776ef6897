#pragma once
// Whether a GL context exists, and who must let go of GL objects when it goes.
// The windowed backend announces the context; headless nobody does, and every
// drawing path checks ready() first and does nothing.
#include <functional>

namespace engine {

class RenderDevice {
 public:
  static bool ready();
  // Backend side: after the context is made current / before it is destroyed.
  static void contextCreated(bool openGlEs);
  static void contextLost();
  // True on an OpenGL ES context (shaders get "#version 300 es").
  static bool isGlEs();
  // True when the CPU draws (Mesa's llvmpipe and the like): the drawer then
  // hands work over in slices so that rasterizing overlaps submitting.
  static bool isSoftwareRenderer();
  // True when the window has a depth buffer: cameras without image effects
  // then draw straight onto it.
  static bool windowHasDepth();

  // Caches that hold GL objects register how to drop them; each runs once at
  // contextLost(), with the context still current, and is then forgotten.
  static void onContextLost(std::function<void()> release);
};

}  // namespace engine
