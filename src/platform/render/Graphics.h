#pragma once
// Full-screen drawing between render textures, for image effects.
#include <vector>

namespace engine {

class Material;
class RenderTexture;

// A rectangle of a picture's pixels, from the bottom left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class Graphics {
 public:
  // Draws `source` over all of `destination` through a pass of `material`
  // (every pass in turn when pass is -1; a plain copy without a material).
  // Does nothing without a GL context.
  static void Blit(RenderTexture& source, RenderTexture& destination, Material* material = nullptr, int pass = -1);
  // The same, blended over what `destination` holds: the pass writes colour
  // premultiplied by its alpha, and destination = colour + destination * (1 - alpha).
  static void BlitOver(RenderTexture& source, RenderTexture& destination, Material* material = nullptr, int pass = -1);
  // One pass, drawn (blended when `over`) inside `regions` of the destination
  // alone; pixels outside them keep what they held. The regions must not
  // overlap, or blended ones would be laid twice.
  static void BlitRegions(RenderTexture& source, RenderTexture& destination, Material* material, int pass,
                          const std::vector<PixelRect>& regions, bool over);
  // Scales what the window shows into all of `destination`, filtered: a
  // camera drawn apart over the cameras before it starts from it.
  static void CopyFromWindow(RenderTexture& destination);
  // Fills all of `target` with one colour (0..1, alpha included).
  static void Clear(RenderTexture& target, float r, float g, float b, float a);
};

}  // namespace engine
