/*
 * Answers Bullet's wheel ray through PhysicsWorld::raycast, filling the result only on a hit; null
 * means the wheel found no ground.
 */
#include "platform/vehicle/VehicleRaycaster.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  btVector3 along = to - from;
  float length = along.length();
  RaycastHit hit;
  if (!physics_.raycast(toGlm(from), toGlm(along), length, hit, {.ignore = &chassis_, .hitTriggers = false}))
    return nullptr;
  result.m_hitPointInWorld = toBt(hit.point);
  result.m_hitNormalInWorld = toBt(hit.normal);
  // Share of the ray travelled: a hit at 0.3 on a ray of 0.6 gives 0.5.
  result.m_distFraction = hit.distance / length;
  return const_cast<btCollisionObject*>(hit.object);
}

}  // namespace engine
