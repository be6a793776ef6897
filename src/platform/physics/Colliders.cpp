/*
 * Connects collider components to the physics world and makes their Bullet shapes. Enabling only
 * registers the collider; the world calls createShape later, when it binds a static or trigger
 * collider or rebuilds a body's compound, and passes the object's scale then. The center offset is
 * not part of the shape: the world puts it in the pose.
 */
#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/data/Fields.h"

namespace engine {
namespace {

// Bullet misbehaves with flat or empty shapes; such sizes are authoring slips.
constexpr float kSmallest = 0.001f;

// NaN and infinity also end up as the minimum, with a warning that names the object.
float atLeastSmallest(float v, const Collider& c, const char* what) {
  if (std::isfinite(v) && v >= kSmallest) return v;
  Log::warning(std::string(c.typeName()) + " on '" + c.gameObject().name() + "' has " + what + " " +
               std::to_string(v) + "; using " + std::to_string(kSmallest));
  return kSmallest;
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
  if (PhysicsWorld* physics = PhysicsWorld::find(gameObject().world())) return physics->boundBody(*this);
  return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::of(gameObject().world()).enableCollider(*this); }

void Collider::OnDisable() {
  // With no physics world there is nothing to leave.
  if (PhysicsWorld* physics = PhysicsWorld::find(gameObject().world())) physics->disableCollider(*this);
}

// Harmless after an earlier OnDisable: disableCollider returns at once when the collider has no
// slot.
void Collider::OnDestroy() { OnDisable(); }

btCollisionShape* BoxCollider::createShape(glm::vec3 scale) const {
  // Mirrored objects have negative scale, so size 2 at scale -3 gives a half extent of 3.
  glm::vec3 half = glm::abs(size * scale) * 0.5f;
  half = {atLeastSmallest(half.x, *this, "half width"), atLeastSmallest(half.y, *this, "half height"),
          atLeastSmallest(half.z, *this, "half depth")};
  // The caller takes ownership of the new shape.
  auto* box = new btBoxShape(toBt(half));
  // Bullet keeps the margin inside the box; thin boxes need a thinner one.
  box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
  return box;
}

// A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, -3) becomes 1.5.
btCollisionShape* SphereCollider::createShape(glm::vec3 scale) const {
  glm::vec3 s = glm::abs(scale);
  return new btSphereShape(atLeastSmallest(radius * std::max({s.x, s.y, s.z}), *this, "radius"));
}

// --- authored fields ---------------------------------------------------------

void Collider::describeFields(engine::Fields<Collider>& f) {
  f.add("isTrigger", &Collider::isTrigger).add("center", &Collider::center).add("friction", &Collider::friction).add("bounciness", &Collider::bounciness);
}

void BoxCollider::describeFields(engine::Fields<BoxCollider>& f) {
  // The shared collider fields are described first, then this shape's own.
  auto base = f.base<Collider>();
  Collider::describeFields(base);
  f.add("size", &BoxCollider::size);
}

void SphereCollider::describeFields(engine::Fields<SphereCollider>& f) {
  auto base = f.base<Collider>();
  Collider::describeFields(base);
  f.add("radius", &SphereCollider::radius);
}

}  // namespace engine
