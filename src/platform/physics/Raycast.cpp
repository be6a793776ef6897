/*
 * Finds where a ray enters a Bullet shape and gives the distance, the world-space normal and the
 * child that was hit. rayAgainstShape is the way in: it recurses into compounds, takes the ray
 * into the local frame of a box or sphere, and hands other shapes to Bullet in world space. The
 * direction must have unit length, and the outputs mean something only when the result is true.
 */
#include "platform/physics/Raycast.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {
namespace {

// Slab method: the ray is in the box between its last entry and its first exit over the three
// axes. With half 1, o.x = -3 and a ray along +X, t1 = 2 and t2 = 4, so distance is 2 and the
// normal is -X.
bool rayAgainstBox(const btVector3& half, const btVector3& o, const btVector3& d, float maxDistance, float& distance,
                   btVector3& normal) {
  float enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    // Dividing by such a component could give infinity, or NaN with the origin exactly on a face.
    if (std::abs(d[axis]) < 1e-12f) {
      if (std::abs(o[axis]) > half[axis]) return false;  // parallel and outside this slab
      continue;
    }
    float t1 = (-half[axis] - o[axis]) / d[axis];
    float t2 = (half[axis] - o[axis]) / d[axis];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = axis;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  // enterAxis is still -1 for a zero direction; a negative enter means the origin is inside the
  // box or already past it.
  if (enterAxis < 0 || enter < 0 || enter > maxDistance) return false;
  distance = enter;
  normal = btVector3(0, 0, 0);
  normal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
  return true;
}

bool rayAgainstSphere(float radius, const btVector3& o, const btVector3& d, float maxDistance, float& distance,
                      btVector3& normal) {
  // Roots of t*t + 2bt + c = 0, which holds only for a unit d. Radius 1, origin 3 away, aimed at
  // the centre: b = -3, c = 8, disc = 1, t = 2.
  float b = o.dot(d);
  float c = o.length2() - radius * radius;
  if (c < 0) return false;  // starts inside
  float disc = b * b - c;
  if (disc < 0) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return false;
  distance = t;
  normal = (o + d * t) / radius;
  return true;
}

// Bullet's own test for anything else.
bool rayThroughBullet(const btCollisionShape& shape, const btTransform& where, const btVector3& origin,
                      const btVector3& direction, float maxDistance, float& distance, btVector3& normal) {
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  probe.setWorldTransform(where);
  btVector3 to = origin + direction * maxDistance;
  btCollisionWorld::ClosestRayResultCallback result(origin, to);
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), origin),
                                  btTransform(btQuaternion::getIdentity(), to), &probe, &shape, where, result);
  if (!result.hasHit()) return false;
  distance = result.m_closestHitFraction * maxDistance;
  normal = result.m_hitNormalWorld.normalized();
  return true;
}

}  // namespace

bool rayAgainstShape(const btCollisionShape& shape, const btTransform& where, const btVector3& origin,
                     const btVector3& direction, float maxDistance, float& distance, btVector3& normal,
                     int& childIndex) {
  if (shape.isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    bool hit = false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      float d;
      btVector3 n;
      int unused;
      // The best distance so far becomes the limit, so a later child wins only if it is no
      // farther. childIndex names the direct child; an index from a nested compound is dropped.
      if (rayAgainstShape(*compound.getChildShape(i), where * compound.getChildTransform(i), origin, direction,
                          hit ? distance : maxDistance, d, n, unused)) {
        hit = true;
        distance = d;
        normal = n;
        childIndex = i;
      }
    }
    return hit;
  }
  // Into the shape's frame, where boxes and spheres are simple.
  btTransform inverse = where.inverse();
  btVector3 o = inverse * origin;
  // Only the rotation applies to a direction. It keeps the length, so the local distance is also
  // the world distance.
  btVector3 d = inverse.getBasis() * direction;
  btVector3 localNormal;
  bool hit;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = rayAgainstBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), o, d, maxDistance,
                          distance, localNormal);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit = rayAgainstSphere(static_cast<const btSphereShape&>(shape).getRadius(), o, d, maxDistance, distance,
                             localNormal);
      break;
    default:
      childIndex = -1;
      return rayThroughBullet(shape, where, origin, direction, maxDistance, distance, normal);
  }
  if (!hit) return false;
  normal = where.getBasis() * localNormal;
  childIndex = -1;
  return true;
}

}  // namespace engine
