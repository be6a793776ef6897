#pragma once
// Where the rows of the sky's shading grid go on screen. The sky is worked
// out at the grid's corners and blended between them, which is only true to
// the gradient where it is gentle: it bends sharply at the horizon and
// flattens towards the zenith. So rows follow the elevation above the level
// horizon, a row line lies on the horizon itself, and they are close together
// just above it and far apart overhead. Plain maths, so it can be checked
// without a GL context.
#include <vector>

#include <glm/mat4x4.hpp>

namespace engine {

inline constexpr int kSkyGridMaxLines = 32;

// Normalized-device y of each row line, ascending from -1 to 1: at most
// kSkyGridMaxLines, and no gap wider than `widestGap` while lines are left.
std::vector<float> skyGridRows(const glm::mat4& view, const glm::mat4& viewProjection, float widestGap = 0.25f);

}  // namespace engine
