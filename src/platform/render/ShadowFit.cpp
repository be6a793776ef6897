/*
 * Fits an orthographic light box around the bounding sphere of the camera's view slice, and tells
 * whether an earlier fit still covers a new one.
 */
#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ShadowFrustum fitSunShadow(const ShadowFitInput& in) {
  const float near = std::max(in.nearPlane, 0.01f);
  const float far = std::max(in.shadowDistance, near + 0.1f);
  const float tanY = std::tan(glm::radians(in.fieldOfView) * 0.5f);
  const float tanX = tanY * in.aspect;
  // The view slice's bounding sphere: centred on the view axis where it is
  // equally far from the near and far corners.
  const float k2 = tanX * tanX + tanY * tanY;
  // Setting the distances to a near and a far corner equal gives this formula. With near 1, far 3
  // and k2 0.25 it gives 2.5, and both squared distances are 2.5. Wide views would push the centre
  // past the far plane, hence the clamp below.
  float centreDistance = 0.5f * (far + near) * (1.0f + k2);
  centreDistance = std::min(centreDistance, far);
  const float dFar = far - centreDistance;
  const float radius = std::sqrt(dFar * dFar + far * far * k2) + std::max(in.margin, 0.0f);

  const glm::vec3 forward = in.cameraRotation * glm::vec3(0, 0, -1);
  const glm::vec3 centre = in.cameraPosition + forward * centreDistance;

  glm::vec3 toSun = glm::normalize(in.towardsSun);
  glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const float back = radius + in.casterReach;
  glm::mat4 view = glm::lookAt(centre + toSun * back, centre, up);

  // Snap the centre to whole texels in light space.
  const int resolution = std::max(16, in.resolution);
  const float texel = 2.0f * radius / float(resolution);
  glm::vec4 origin = view * glm::vec4(0, 0, 0, 1);
  // With 0.1 m texels, a world origin at 1.234 in light space snaps to 1.2, so the view shifts by
  // -0.034.
  glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel + 0.5f) * texel;
  glm::mat4 snap = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0));

  glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius);
  return {projection * snap * view, centre, radius, texel, toSun};
}

// A default frustum has radius 0 and covers nothing. The spare texel allows for the snap, which
// `centre` does not include.
bool ShadowFrustum::covers(const ShadowFrustum& needed) const {
  return radius > 0 && glm::dot(towardsSun, needed.towardsSun) > 0.99999f &&
         glm::distance(centre, needed.centre) + needed.radius + texelSize <= radius;
}

}  // namespace engine
