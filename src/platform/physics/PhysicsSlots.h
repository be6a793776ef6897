#pragma once
// What the physics world keeps for each body and collider. Private to
// src/platform/physics: game code talks to the components.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"

namespace engine {

class Collider;
class Rigidbody;
struct ColliderSlot;

// Stored in btCollisionObject::getUserIndex() to tell what the user pointer is.
enum SlotKind : int { kColliderSlot = 1, kBodySlot = 2 };

// Broadphase groups: which kinds of objects may meet at all. Statics never
// meet statics and kinematic bodies do not meet static solids (nothing would
// happen), which keeps the pair list short.
enum CollisionGroup : int {
  kDynamicGroup = 1 << 0,
  kStaticGroup = 1 << 1,
  kKinematicGroup = 1 << 2,
  kStaticTriggerGroup = 1 << 3,
  kBodyTriggerGroup = 1 << 4,
};
constexpr int kAllGroups = -1;
int collisionMask(int group);

struct BodySlot {
  Rigidbody* component = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  std::vector<Collider*> childColliders;  // compound child i belongs to childColliders[i]
  std::vector<ColliderSlot*> members;     // every collider bound to this body, triggers included

  bool enabled = false;     // the component is active and enabled
  bool inWorld = false;     // added to the Bullet world
  bool shapeDirty = true;   // members changed: rebuild the compound before the next step

  // Settings as last given to Bullet, to notice changes made by game code.
  float mass = 0;
  glm::vec3 centerOfMass{0.0f};
  bool useGravity = true;
  bool kinematic = false;

  // Object poses (not the centre-of-mass frame) after the last two steps.
  Pose previous, current;
  std::uint64_t writtenStamp = 0;  // the transform's stamp right after our own write
  bool showsCurrent = false;       // the transform shows `current`, not an interpolated pose
  std::optional<glm::vec3> moveTarget;
  // Pushes whose effect depends on the mass, applied just before the step
  // (when a freshly set mass has reached Bullet).
  glm::vec3 pendingAcceleration{0.0f}, pendingImpulse{0.0f};
  glm::vec3 pendingAngularAcceleration{0.0f}, pendingAngularImpulse{0.0f};
  std::vector<btActionInterface*> actions;
};

struct ColliderSlot {
  Collider* component = nullptr;
  std::uint64_t serial = 0;  // new every time the collider enters the world
  bool needsBinding = true;

  // Bound state: either part of a body (body set; solid ones are compound
  // children, triggers have their own object) or static (own object).
  bool bound = false;
  BodySlot* body = nullptr;
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCollisionShape> shape;

  // The collider as last built, to notice changes.
  bool trigger = false;
  glm::vec3 center{0.0f};
  glm::vec3 scale{1.0f};
  std::uint64_t stamp = 0;  // static: the transform's stamp when placed
  Pose inBody;              // part of a body: pose relative to the body's object
};

}  // namespace engine
