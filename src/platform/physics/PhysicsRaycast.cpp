// PhysicsWorld::raycast: the broadphase finds the objects whose bounds the
// ray crosses, then each is tested exactly.
#include <cmath>
#include <vector>

#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Gathers the candidates of the broadphase pass; the exact tests follow in raycast().
struct BoundsCrossed : btBroadphaseRayCallback {
  std::vector<const btCollisionObject*> objects;

  BoundsCrossed(const btVector3& from, const btVector3& to) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // An axis the ray does not move along gets a huge inverse instead of a division by zero.
      m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // dir has unit length, so this is the length of the ray.
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

}  // namespace

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                           const RaycastFilter& filter) const {
  float length = glm::length(direction);
  // Written as negated comparisons so that NaN is turned away too. On a false return, hit is left
  // untouched.
  if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(maxDistance)) return false;
  btVector3 from = toBt(origin), dir = toBt(direction / length);
  BoundsCrossed crossed(from, from + dir * maxDistance);
  broadphase_->rayTest(from, from + dir * maxDistance, crossed);

  bool found = false;
  float nearest = maxDistance;
  for (const btCollisionObject* object : crossed.objects) {
    // Triggers are the objects without contact response.
    if (object == filter.ignore || (!filter.hitTriggers && !object->hasContactResponse())) continue;
    float distance;
    btVector3 normal;
    int child = -1;
    // The best distance so far goes in as the limit. The code below overwrites hit without
    // comparing distances, so it relies on that limit to end with the nearest.
    if (!rayAgainstShape(*object->getCollisionShape(), object->getWorldTransform(), from, dir, nearest, distance,
                         normal, child))
      continue;
    found = true;
    nearest = distance;
    hit.distance = distance;
    hit.point = origin + glm::vec3(toGlm(dir)) * distance;
    hit.normal = toGlm(normal);
    hit.object = object;
    // For a body, child picks the collider within the compound; the result is null if that
    // collider has been unbound since the last rebuild.
    hit.collider = colliderAt(*object, child);
  }
  return found;
}

}  // namespace engine
