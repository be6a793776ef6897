#include "platform/render/SkyGrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

// Elevations in degrees. Above the horizon the spacing keeps the blended
// gradient within a display level of the real one; below it the gradient is
// a straight blend down to -9.6 degrees (where it reaches the ground colour).
constexpr float kElevations[] = {-90, -45, -20, -9.6f, 0, 1.8f, 3.8f, 6.2f, 9.2f, 13, 18, 25, 34, 45, 60, 75, 90};
static_assert(std::size(kElevations) + 2 <= kSkyGridMaxLines);

}  // namespace

std::vector<float> skyGridRows(const glm::mat4& view, const glm::mat4& viewProjection, float widestGap) {
  std::vector<float> lines{-1.0f, 1.0f};
  // The camera's forward direction, flattened onto the ground.
  glm::vec3 ahead(-view[0][2], 0.0f, -view[2][2]);
  if (glm::dot(ahead, ahead) > 1e-8f) {
    ahead = glm::normalize(ahead);
    for (float degrees : kElevations) {
      float e = glm::radians(degrees);
      glm::vec4 clip = viewProjection * glm::vec4(ahead * std::cos(e) + glm::vec3(0, std::sin(e), 0), 0.0f);
      if (clip.w <= 1e-6f) continue;  // behind the camera
      float y = clip.y / clip.w;
      if (y > -1.0f && y < 1.0f) lines.push_back(y);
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
  return lines;
}

}  // namespace engine
