#pragma once
// The ground plane every level lies on, as the level check and the autopilot
// see it: rectangles at a heading, and whether two of them overlap.
//
// Ground coordinates: x is the world's x, y is the world's -z, so that a
// heading (radians, counter-clockwise from +x) grows as a car turns left.
// A level file places pieces in degrees about +y with 0 facing -z; groundBox
// turns such a placement into a ground rectangle.
#include <numbers>

namespace groundplane {

inline constexpr float kPi = std::numbers::pi_v<float>;
constexpr float radians(float degrees) { return degrees * kPi / 180.0f; }

// A rectangle on the ground: centre, heading of its length axis, half sizes.
struct Box {
  float x = 0, y = 0, heading = 0;
  float halfWidth = 0, halfLength = 0;
  bool contains(float px, float py, float inset = 0) const;
};

// Separating-axis test. Rectangles closer than `touching` to merely touching
// count as apart: a cone set against a kerb line is fine.
bool overlaps(const Box& a, const Box& b, float touching = 0);

// A level piece's footprint: centre (x, z) in the world, half sizes across and
// along the piece, heading in degrees about +y.
Box groundBox(float x, float z, float halfWidth, float halfLength, float headingDegrees);

}  // namespace groundplane
