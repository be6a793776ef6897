#pragma once
// The physics service of a world: one Bullet world, stepped once per fixed
// step (0.02 s, one Bullet substep, gravity -9.81 on Y). It keeps Bullet in
// line with the components, writes simulated poses back to the transforms
// (interpolated between steps for drawing) and reports trigger overlaps.
// The first Rigidbody or Collider creates it.
//
// Triggers are collision objects flagged CF_NO_CONTACT_RESPONSE: Bullet finds
// their contacts but does not push. After each step the overlapping pairs are
// compared with the previous step's; Enter / Stay / Exit go to the enabled
// components of both colliders' objects (and of the body's object when a
// collider sits on a child of its body), each receiving the other collider.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/System.h"
#include "platform/physics/Raycast.h"
#include "platform/physics/TriggerTracker.h"

class btActionInterface;
class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btVector3;

namespace engine {

class Collider;
class Rigidbody;
class World;
struct BodySlot;
struct ColliderSlot;
struct CompoundPart;

class PhysicsWorld : public System {
 public:
  static constexpr float kGravity = -9.81f;

  PhysicsWorld();
  ~PhysicsWorld() override;

  static PhysicsWorld& of(World& world);     // created on first use
  static PhysicsWorld* find(World& world);  // null until a body or collider came

  void fixedStep(float dt) override;
  // The poses between the last two steps go in before any Update, so that
  // game code, the cameras and the picture all see the same car in a frame;
  // written after LateUpdate instead, code that read a moving body saw it
  // jump back a little on every frame without a step.
  void afterFixedSteps() override;
  void endOfFrame() override;
  Phase phase() const override { return Phase::Physics; }

  // Brings Bullet up to date with the components now (steps do it first).
  void flush();
  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

  // Something stepped with a body (a vehicle): in the Bullet world exactly
  // while the body is. Dropped when the body is destroyed.
  void attachAction(Rigidbody& body, btActionInterface& action);
  void detachAction(btActionInterface& action);

  // The nearest collider along the ray, triggers only when asked.
  bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
               const RaycastFilter& filter = {}) const;

  std::size_t triggerPairCount() const { return triggers_.pairCount(); }

  // --- called by the components --------------------------------------------
  void createBody(Rigidbody& body);
  void enableBody(Rigidbody& body);
  void disableBody(Rigidbody& body);
  void destroyBody(Rigidbody& body);
  void applyBodySettings(Rigidbody& body);  // mass, kinematic, gravity, centre of mass
  void movePosition(Rigidbody& body, glm::vec3 position);
  // The mass-dependent pushes (Acceleration, Impulse) wait for the next step.
  void push(Rigidbody& body, glm::vec3 amount, bool angular, bool acceleration);
  void enableCollider(Collider& collider);
  void disableCollider(Collider& collider);
  Rigidbody* boundBody(const Collider& collider) const;

 private:
  BodySlot* slotOf(const Rigidbody& body) const;
  ColliderSlot* slotOf(const Collider& collider) const;
  BodySlot* owningBody(const Collider& collider) const;

  // Binding colliders to bodies or to static objects.
  void bind(ColliderSlot& slot);
  void unbind(ColliderSlot& slot);
  void placeStandalone(ColliderSlot& slot, BodySlot* body);
  void rebuildBody(BodySlot& slot);
  std::vector<CompoundPart> compoundParts(BodySlot& slot);
  void addBodyToWorld(BodySlot& slot);
  void removeBodyFromWorld(BodySlot& slot);
  void configureBody(BodySlot& slot, const btVector3& inertia);

  // Each step.
  void syncFromGame();
  void syncBody(BodySlot& slot);
  void applyPendingPushes(BodySlot& slot);
  void syncStandalone(ColliderSlot& slot);
  void followBody(ColliderSlot& slot);
  void writeBack(float dt);
  void reportTriggers();
  Collider* colliderAt(const btCollisionObject& object, int childIndex) const;
  void deliver(const TriggerEvent& event);
  bool stillInWorld(const Collider* collider, std::uint64_t serial) const;

  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

  // Creation order, so that steps and events run in a stable order.
  std::vector<std::unique_ptr<BodySlot>> bodies_;
  std::vector<std::unique_ptr<ColliderSlot>> colliders_;
  // Each component holds its place (physicsSlot_); a removal leaves a hole
  // (null) that endOfFrame closes, so a scene goes in linear time.
  bool slotHoles_ = false;
  std::unordered_map<std::uint64_t, ColliderSlot*> bySerial_;  // for trigger events
  std::uint64_t nextSerial_ = 1;
  bool bindingPending_ = false;
  int triggerObjects_ = 0;
  TriggerTracker triggers_;
};

}  // namespace engine
