#pragma once
// Full-screen drawing between render textures, for image effects.
namespace engine {

class Material;
class RenderTexture;

class Graphics {
 public:
  // Draws `source` over all of `destination` through a pass of `material`
  // (every pass in turn when pass is -1; a plain copy without a material).
  // Does nothing without a GL context.
  static void Blit(RenderTexture& source, RenderTexture& destination, Material* material = nullptr, int pass = -1);
  // The same, blended over what `destination` holds: the pass writes colour
  // premultiplied by its alpha, and destination = colour + destination * (1 - alpha).
  static void BlitOver(RenderTexture& source, RenderTexture& destination, Material* material = nullptr, int pass = -1);
};

}  // namespace engine
