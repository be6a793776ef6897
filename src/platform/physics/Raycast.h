#pragma once
// Rays against the physics world. Boxes and spheres are hit exactly (Bullet's
// general convex ray test loses precision on large boxes such as a level's
// ground); other shapes go through Bullet.
#include <glm/vec3.hpp>

class btCollisionObject;
class btCollisionShape;
class btTransform;
class btVector3;

namespace engine {

class Collider;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0;
  Collider* collider = nullptr;  // null for objects not made by a Collider
  const btCollisionObject* object = nullptr;
};

struct RaycastFilter {
  const btCollisionObject* ignore = nullptr;  // e.g. the caster's own body
  bool hitTriggers = false;
};

// Nearest entry of the ray (origin + t * unit direction, 0 <= t <= maxDistance)
// into the shape placed at `where`. A ray starting inside a shape does not hit it.
bool rayAgainstShape(const btCollisionShape& shape, const btTransform& where, const btVector3& origin,
                     const btVector3& direction, float maxDistance, float& distance, btVector3& normal,
                     int& childIndex);

}  // namespace engine
