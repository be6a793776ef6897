/*
 * Builds the single Bullet compound that stands for a body's solid colliders, and the inertia that
 * goes with it. The shapes come first, since their bounds decide how the mass is shared out.
 */
#include "platform/physics/BodyShape.h"

#include <glm/mat3x3.hpp>

#include "platform/physics/Collider.h"

namespace engine {
namespace {

// Volume of the bounding box, so a sphere counts as its enclosing cube; the floor keeps the later
// division by the total away from zero.
float boundingVolume(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 d = hi - lo;
  return std::max(d.x() * d.y() * d.z(), 1e-9f);
}

glm::mat3 diagonal(const btVector3& v) {
  glm::mat3 m(0.0f);
  m[0][0] = v.x();
  m[1][1] = v.y();
  m[2][2] = v.z();
  return m;
}

}  // namespace

btVector3 rebuildCompound(BodySlot& slot, const std::vector<CompoundPart>& parts, float mass) {
  // The old compound goes before the child shapes it points to.
  slot.compound = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/parts.size() > 8);
  slot.childShapes.clear();
  slot.childColliders.clear();
  for (const CompoundPart& part : parts) {
    std::unique_ptr<btCollisionShape> shape(part.collider->createShape(part.scale));
    slot.compound->addChildShape(toBt(part.pose), shape.get());
    slot.childShapes.push_back(std::move(shape));
    slot.childColliders.push_back(part.collider);
  }
  // 0.4 * mass * radius squared, with radius 0.5.
  if (parts.empty()) return btVector3(1, 1, 1) * (0.1f * mass);  // a 0.5 m ball

  float totalVolume = 0;
  for (auto& s : slot.childShapes) totalVolume += boundingVolume(*s);
  // Sum each part's tensor moved to the body's origin (parallel axes); Bullet
  // takes the diagonal only, which is exact for parts aligned with the body.
  glm::mat3 tensor(0.0f);
  for (size_t i = 0; i < parts.size(); ++i) {
    // With 8 kg, parts of volume 3 and 1 get 6 kg and 2 kg.
    float m = mass * boundingVolume(*slot.childShapes[i]) / totalVolume;
    btVector3 local;
    slot.childShapes[i]->calculateLocalInertia(m, local);
    glm::mat3 r = glm::mat3_cast(parts[i].pose.rotation);
    glm::vec3 d = parts[i].pose.position;
    tensor += r * diagonal(local) * glm::transpose(r);
    // For m = 2 and d = (0, 0, 3) this adds 18 about x and y and nothing about z.
    tensor += m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
  }
  return btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
}

}  // namespace engine
