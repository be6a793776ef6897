/*
 * Tests points and rectangles on the ground by projecting offsets onto box axes, and turns level
 * placements into such rectangles.
 */
#include "gameplay/levels/Ground.h"

#include <cmath>
#include <initializer_list>

namespace groundplane {

bool Box::contains(float px, float py, float inset) const {
  float dx = px - x, dy = py - y;
  float c = std::cos(heading), s = std::sin(heading);
  float along = dx * c + dy * s, across = -dx * s + dy * c;
  // Points on the edge count as inside; an inset beyond either half size leaves nothing inside.
  return std::abs(along) <= halfLength - inset && std::abs(across) <= halfWidth - inset;
}

bool overlaps(const Box& a, const Box& b, float touching) {
  float ax[2][2] = {{std::cos(a.heading), std::sin(a.heading)}, {-std::sin(a.heading), std::cos(a.heading)}};
  float bx[2][2] = {{std::cos(b.heading), std::sin(b.heading)}, {-std::sin(b.heading), std::cos(b.heading)}};
  float dx = b.x - a.x, dy = b.y - a.y;
  // Half the length of the box's shadow on a unit axis.
  auto radius = [](const Box& f, const float(&u)[2][2], const float* axis) {
    return f.halfLength * std::abs(u[0][0] * axis[0] + u[0][1] * axis[1]) +
           f.halfWidth * std::abs(u[1][0] * axis[0] + u[1][1] * axis[1]);
  };
  // One axis with a gap proves the boxes apart; with `touching` 0, boxes that exactly meet still
  // overlap.
  for (const float* axis : {ax[0], ax[1], bx[0], bx[1]})
    if (std::abs(dx * axis[0] + dy * axis[1]) > radius(a, ax, axis) + radius(b, bx, axis) - touching) return false;
  return true;
}

// 90 degrees becomes pi, so the length axis points along -x.
Box groundBox(float x, float z, float halfWidth, float halfLength, float headingDegrees) {
  // A piece at heading 0 lies along the world's z, the ground's y.
  return {x, -z, radians(headingDegrees) + kPi / 2, halfWidth, halfLength};
}

}  // namespace groundplane
