#pragma once
// Where the sun's shadow map looks: an orthographic box around the part of the
// camera's view within the shadow distance. The box is a sphere's bounds, so
// it keeps its size as the camera turns, and its centre moves in whole shadow
// texels, so shadow edges do not crawl while driving.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct ShadowFrustum {
  glm::mat4 viewProjection{1.0f};  // world to light clip space (-1..1)
  glm::vec3 centre{0};             // of the covered sphere
  float radius = 0;                // of the covered sphere, metres
  float texelSize = 0;             // metres per shadow texel
  glm::vec3 towardsSun{0, 1, 0};
  // Whether this map covers everything `needed` asks for (same sun, its sphere inside this one's).
  bool covers(const ShadowFrustum& needed) const;
};

struct ShadowFitInput {
  glm::vec3 cameraPosition{0};
  glm::quat cameraRotation{1, 0, 0, 0};
  float fieldOfView = 60;  // vertical, degrees
  float aspect = 16.0f / 9.0f;
  float nearPlane = 0.3f;
  float shadowDistance = 40;
  glm::vec3 towardsSun{0, 1, 0};
  int resolution = 2048;
  // How far behind the covered sphere (towards the sun) casters still count.
  float casterReach = 40;
  // Added to the covered sphere's radius: a map fitted with room to spare
  // stays valid while the view moves inside it (see ShadowFrustum::covers).
  float margin = 0;
};

ShadowFrustum fitSunShadow(const ShadowFitInput& in);

}  // namespace engine
