/*
 * Collects rectangles as pairs of triangles, already transformed to the screen, and groups them
 * into draw calls. quad and radialQuad both end in addQuad, which extends the last call or opens a
 * new one. Submission order is kept, so interleaved textures cost extra calls. The texture set
 * last applies to every quad until it is changed or clear resets it to 0.
 */
#include "platform/ui/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiBatch::clear() {
  vertices_.clear();
  calls_.clear();
  texture_ = 0;
}

void UiBatch::setTexture(unsigned texture) { texture_ = texture; }

// Colour is multiplied by alpha before rounding: white at alpha 0.5 gives 128 in all four bytes.
std::uint32_t UiBatch::packPremultiplied(Color c, float alpha) {
  float a = std::clamp(c.a * alpha, 0.0f, 1.0f);
  auto byte = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r * a) | byte(c.g * a) << 8 | byte(c.b * a) << 16 | byte(a) << 24;
}

void UiBatch::quad(const glm::mat3& toScreen, const Rect& rect, const UvRect& uv, Color color) {
  addQuad(toScreen, rect, uv, packPremultiplied(color), 1.0f, 0.0f);
}

void UiBatch::radialQuad(const glm::mat3& toScreen, const Rect& rect, const UvRect& uv, Color color, float amount) {
  addQuad(toScreen, rect, uv, packPremultiplied(color), amount, 1.0f);
}

void UiBatch::addQuad(const glm::mat3& m, const Rect& r, const UvRect& uv, std::uint32_t color, float amount,
                      float radial) {
  // Quads that would show nothing leave before a call is opened, so no call has a zero count.
  if (r.width <= 0 || r.height <= 0 || (color >> 24) == 0) return;
  const bool isRadial = radial > 0.5f;
  if (calls_.empty() || calls_.back().texture != texture_ || calls_.back().radial != isRadial)
    calls_.push_back({texture_, int(vertices_.size()), 0, isRadial});
  // fx and fy are 0 or 1 and pick the corner; the same pair gives position, texture coordinates
  // and the -1..1 place for the radial test.
  auto corner = [&](float fx, float fy) {
    glm::vec3 p = m * glm::vec3(r.x + r.width * fx, r.y + r.height * fy, 1.0f);
    return UiVertex{{p.x, p.y},
                    {uv.left + (uv.right - uv.left) * fx, uv.bottom + (uv.top - uv.bottom) * fy},
                    color,
                    {fx * 2 - 1, fy * 2 - 1, amount, radial}};
  };
  UiVertex a = corner(0, 0), b = corner(1, 0), c = corner(1, 1), d = corner(0, 1);
  // Two triangles share the diagonal from a to c, hence six vertices for each quad.
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  calls_.back().count += 6;
}

}  // namespace engine
