#pragma once
// The UI's vertices for one frame: textured triangles in screen pixels, cut
// into draw calls wherever the texture or the fill kind changes. Built on the CPU (no GL here)
// and handed to the renderer in one upload.
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/ui/RectTransform.h"

namespace engine {

struct UiVertex {
  glm::vec2 position;  // screen pixels, origin at the bottom left
  glm::vec2 uv;        // v = 0 is the picture's top row
  std::uint32_t color; // premultiplied RGBA, one byte each in memory order
  // Radial fill: x, y the point's place in its rectangle (-1..1 from the
  // centre), z the fill amount, w 1 when the fill applies.
  glm::vec4 fill;
};

// One texture and one shader: radial fills get their own calls, since the
// plain shader skips the per-pixel sector test (software GL pays for it on
// every UI pixel otherwise).
struct UiDrawCall {
  unsigned texture = 0;
  int first = 0, count = 0;
  bool radial = false;
};

// Texture coordinates of a quad's edges.
struct UvRect {
  float left = 0, bottom = 1, right = 1, top = 0;
};

class UiBatch {
 public:
  void clear();
  void setTexture(unsigned texture);
  // A rectangle in some layout space, taken to the screen by `toScreen`.
  void quad(const glm::mat3& toScreen, const Rect& rect, const UvRect& uv, Color color);
  // The same rectangle shown clockwise from the top up to `amount` of a turn.
  void radialQuad(const glm::mat3& toScreen, const Rect& rect, const UvRect& uv, Color color, float amount);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiDrawCall>& calls() const { return calls_; }

  // Straight colour (times an extra alpha) to the premultiplied vertex form.
  static std::uint32_t packPremultiplied(Color c, float alpha = 1.0f);

 private:
  void addQuad(const glm::mat3& toScreen, const Rect& rect, const UvRect& uv, std::uint32_t color, float amount,
               float radial);

  std::vector<UiVertex> vertices_;
  std::vector<UiDrawCall> calls_;
  unsigned texture_ = 0;
};

}  // namespace engine
