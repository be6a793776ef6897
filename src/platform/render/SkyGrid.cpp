#include "platform/render/SkyGrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

// Elevations in degrees. Above the horizon the spacing keeps the blended
// gradient within a display level of the real one; below it the gradient is
// a straight blend down to kSkyGroundElevation.
constexpr float kElevations[] = {kSkyGroundElevation, 0, 1.8f, 3.8f, 6.2f, 9.2f, 13, 18, 25, 34, 45, 60, 75, 90};
static_assert(std::size(kElevations) + 2 <= kSkyGridMaxLines);

glm::vec3 directionAt(const glm::mat4& inverseViewProjection, float x, float y) {
  glm::vec4 near = inverseViewProjection * glm::vec4(x, y, -1, 1), far = inverseViewProjection * glm::vec4(x, y, 1, 1);
  return glm::normalize(glm::vec3(far) / far.w - glm::vec3(near) / near.w);
}

// Whether every pixel of a screen row looks further down than
// kSkyGroundElevation. The elevation changes smoothly along a row (most at
// the middle or the edges), so a few points across it tell.
bool rowIsGroundColour(const glm::mat4& inverseViewProjection, float y) {
  const float lowestSine = std::sin(glm::radians(kSkyGroundElevation));
  for (int i = 0; i <= 8; ++i)
    if (directionAt(inverseViewProjection, float(i) / 4.0f - 1.0f, y).y > lowestSine) return false;
  return true;
}

// The highest screen row under which the view shows the ground colour alone,
// left to the clear; -1 when none does, 1 when all does.
float groundColourBelow(const glm::mat4& viewProjection) {
  const glm::mat4 inverse = glm::inverse(viewProjection);
  if (!rowIsGroundColour(inverse, -1.0f)) return -1.0f;
  if (rowIsGroundColour(inverse, 1.0f)) return 1.0f;
  float low = -1.0f, high = 1.0f;  // ground colour at `low`, not at `high`
  for (int i = 0; i < 20; ++i) {
    float mid = 0.5f * (low + high);
    (rowIsGroundColour(inverse, mid) ? low : high) = mid;
  }
  return low;
}

}  // namespace

std::vector<float> skyGridRows(const glm::mat4& view, const glm::mat4& viewProjection, float widestGap) {
  std::vector<float> lines;
  skyGridRows(view, viewProjection, lines, widestGap);
  return lines;
}

void skyGridRows(const glm::mat4& view, const glm::mat4& viewProjection, std::vector<float>& lines, float widestGap) {
  lines.clear();
  const float bottom = groundColourBelow(viewProjection);
  if (bottom >= 1.0f) return;
  lines.push_back(bottom);
  lines.push_back(1.0f);
  // The camera's forward direction, flattened onto the ground.
  glm::vec3 ahead(-view[0][2], 0.0f, -view[2][2]);
  if (glm::dot(ahead, ahead) > 1e-8f) {
    ahead = glm::normalize(ahead);
    for (float degrees : kElevations) {
      float e = glm::radians(degrees);
      glm::vec4 clip = viewProjection * glm::vec4(ahead * std::cos(e) + glm::vec3(0, std::sin(e), 0), 0.0f);
      if (clip.w <= 1e-6f) continue;  // behind the camera
      float y = clip.y / clip.w;
      if (y > bottom && y < 1.0f) lines.push_back(y);
    }
  }
  std::sort(lines.begin(), lines.end());
  // Split wide gaps, widest first, while lines are left.
  while (lines.size() < size_t(kSkyGridMaxLines)) {
    size_t widest = 0;
    for (size_t i = 1; i + 1 < lines.size(); ++i)
      if (lines[i + 1] - lines[i] > lines[widest + 1] - lines[widest]) widest = i;
    float gap = lines[widest + 1] - lines[widest];
    if (gap <= widestGap) break;
    lines.insert(lines.begin() + std::ptrdiff_t(widest) + 1, lines[widest] + 0.5f * gap);
  }
}

}  // namespace engine
