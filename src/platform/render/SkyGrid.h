#pragma once
// Where the rows of the sky's shading grid go on screen. The sky is worked
// out at the grid's corners and blended between them, which is only true to
// the gradient where it is gentle: it bends sharply at the horizon and
// flattens towards the zenith. So rows follow the elevation above the level
// horizon, a row line lies on the horizon itself, and they are close together
// just above it and far apart overhead. Further down than
// kSkyGroundElevation the sky is one flat colour, which the camera clears to,
// so the grid stops above that. Plain maths, so it can be checked without a
// GL context.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline constexpr int kSkyGridMaxLines = 32;
// Where the sky's gradient below the horizon, and the sun's glow with it,
// reaches the ground colour, in degrees of elevation (the shader's up * 6.0).
inline constexpr float kSkyGroundElevation = -9.6f;

// Normalized-device y of each row line, ascending to 1: from -1, or from the
// row under which all is ground colour; empty when the whole view is. At most
// kSkyGridMaxLines, and no gap wider than `widestGap` while lines are left.
std::vector<float> skyGridRows(const glm::mat4& view, const glm::mat4& viewProjection, float widestGap = 0.25f);
// The same into `lines`, whose storage is kept from frame to frame.
void skyGridRows(const glm::mat4& view, const glm::mat4& viewProjection, std::vector<float>& lines,
                 float widestGap = 0.25f);

}  // namespace engine
