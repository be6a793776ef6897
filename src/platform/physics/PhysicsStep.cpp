// One physics step and what surrounds it: take in what game code moved, step
// Bullet, write the poses back, report trigger overlaps; and, once a frame,
// the interpolated poses that everything after the steps reads and draws.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

Pose poseInWorld(const Transform& t) { return {t.position(), t.rotation()}; }
const glm::quat kNoTurn(1, 0, 0, 0);

Pose objectPoseOf(const BodySlot& slot) {
  return toPose(slot.body->getWorldTransform()) * Pose{-slot.centerOfMass, kNoTurn};
}

void writePose(Transform& t, const Pose& p) { t.setPositionAndRotation(p.position, p.rotation); }

bool nearlySame(const Pose& a, const Pose& b) {
  constexpr float kEps = 1e-4f;
  return glm::all(glm::lessThan(glm::abs(a.position - b.position), glm::vec3(kEps))) &&
         std::abs(glm::dot(a.rotation, b.rotation)) > 1.0f - kEps;
}

bool settingsChanged(const BodySlot& slot) {
  const Rigidbody& rb = *slot.component;
  return rb.mass != slot.mass || rb.centerOfMassOffset != slot.centerOfMass || rb.useGravity != slot.useGravity ||
         rb.isKinematic != slot.kinematic;
}

}  // namespace

void PhysicsWorld::fixedStep(float dt) {
  syncFromGame();
  dynamics_->stepSimulation(dt, 0);  // no substeps, no Bullet-side interpolation
  writeBack(dt);
  reportTriggers();
}

// --- before the step -------------------------------------------------------------

void PhysicsWorld::syncFromGame() {
  for (auto& s : colliders_) {
    if (!s) continue;  // left this frame
    ColliderSlot& slot = *s;
    if (!slot.bound) continue;
    const Collider& c = *slot.component;
    if (c.isTrigger != slot.trigger || c.center != slot.center) {
      slot.needsBinding = bindingPending_ = true;
    } else if (!slot.body && c.transform().hierarchyStamp() != slot.stamp) {
      // Game code moved a static collider (or put it under a body).
      if (owningBody(c)) slot.needsBinding = bindingPending_ = true;
      else syncStandalone(slot);
    }
  }
  flush();
  for (auto& b : bodies_)
    if (b && b->inWorld) syncBody(*b);
}

void PhysicsWorld::syncStandalone(ColliderSlot& slot) {
  Collider& c = *slot.component;
  Transform& t = c.transform();
  if (t.lossyScale() != slot.scale) {
    unbind(slot);  // new size: a new shape and a fresh entry in the broadphase
    bind(slot);
    return;
  }
  slot.object->setWorldTransform(toBt(poseInWorld(t) * Pose{c.center * slot.scale, kNoTurn}));
  dynamics_->updateSingleAabb(slot.object.get());
  slot.stamp = t.hierarchyStamp();
  // Sleeping bodies would not notice a static arriving at them.
  btVector3 lo, hi;
  slot.object->getCollisionShape()->getAabb(slot.object->getWorldTransform(), lo, hi);
  for (auto& b : bodies_) {
    if (!b || !b->inWorld) continue;
    btVector3 blo, bhi;
    b->body->getAabb(blo, bhi);
    if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) b->body->activate();
  }
}

void PhysicsWorld::syncBody(BodySlot& slot) {
  Rigidbody& rb = *slot.component;
  Transform& t = rb.transform();
  bool rebuild = settingsChanged(slot);

  std::uint64_t stamp = t.hierarchyStamp();
  bool moved = stamp != slot.writtenStamp;
  if (moved) {
    slot.current = poseInWorld(t);
    slot.writtenStamp = stamp;
    slot.showsCurrent = true;
  }
  // Colliders on child objects may have been moved against the body, and a
  // move may have come with a new scale.
  Pose bodyPose = poseInWorld(t);
  for (ColliderSlot* m : slot.members) {
    Transform& mt = m->component->transform();
    if (&mt == &t && !moved) continue;
    if (mt.lossyScale() != m->scale) rebuild = true;
    if (&mt != &t) {
      Pose inBody = bodyPose.inverse() * poseInWorld(mt) * Pose{m->component->center * m->scale, kNoTurn};
      if (!nearlySame(inBody, m->inBody)) rebuild = true;
    }
  }

  if (slot.moveTarget) {
    slot.current.position = *slot.moveTarget;
    slot.moveTarget.reset();
    slot.showsCurrent = false;
    moved = true;
  }
  if (rebuild) {
    rebuildBody(slot);  // places the body at slot.current
    if (!slot.inWorld) return;
  } else if (moved) {
    btTransform placed = toBt(slot.current * Pose{slot.centerOfMass, kNoTurn});
    slot.body->setWorldTransform(placed);
    // A dynamic body jumps there keeping its velocity; a kinematic one travels
    // there during the step (Bullet derives its velocity from the move).
    if (!slot.kinematic) slot.body->setInterpolationWorldTransform(placed);
    slot.body->activate();
  }
  if (moved && !slot.kinematic) slot.previous = slot.current;
  for (ColliderSlot* m : slot.members)
    if (m->trigger && m->object) followBody(*m);
  applyPendingPushes(slot);
}

void PhysicsWorld::applyPendingPushes(BodySlot& slot) {
  btRigidBody& body = *slot.body;
  if (!slot.kinematic) {
    body.applyCentralForce(toBt(slot.pendingAcceleration) * body.getMass());
    body.applyCentralImpulse(toBt(slot.pendingImpulse));
    btMatrix3x3 invInertia = body.getInvInertiaTensorWorld();
    if (invInertia.determinant() != 0)
      body.applyTorque(invInertia.inverse() * toBt(slot.pendingAngularAcceleration));
    body.applyTorqueImpulse(toBt(slot.pendingAngularImpulse));
  }
  slot.pendingAcceleration = slot.pendingImpulse = glm::vec3(0.0f);
  slot.pendingAngularAcceleration = slot.pendingAngularImpulse = glm::vec3(0.0f);
}

void PhysicsWorld::followBody(ColliderSlot& slot) {
  slot.object->setWorldTransform(toBt(objectPoseOf(*slot.body) * slot.inBody));
}

// --- after the step ----------------------------------------------------------------

void PhysicsWorld::writeBack(float dt) {
  for (auto& b : bodies_) {
    if (!b) continue;
    BodySlot& slot = *b;
    if (!slot.inWorld) continue;
    btRigidBody& body = *slot.body;
    Rigidbody& rb = *slot.component;
    Transform& t = rb.transform();
    if (!slot.kinematic) {
      body.setLinearVelocity(body.getLinearVelocity() * (1.0f / (1.0f + std::max(0.0f, rb.drag) * dt)));
      body.setAngularVelocity(body.getAngularVelocity() * (1.0f / (1.0f + std::max(0.0f, rb.angularDrag) * dt)));
    }
    Pose now = objectPoseOf(slot);
    slot.previous = slot.kinematic ? now : slot.current;
    bool alreadyShown = now == slot.current && slot.showsCurrent && t.hierarchyStamp() == slot.writtenStamp;
    slot.current = now;
    if (!alreadyShown) {  // resting bodies leave their transforms (and children's stamps) alone
      writePose(t, now);
      slot.writtenStamp = t.hierarchyStamp();
      slot.showsCurrent = true;
    }
    for (ColliderSlot* m : slot.members)
      if (m->trigger && m->object) followBody(*m);
  }
}

void PhysicsWorld::afterFixedSteps() {
  double alpha = std::clamp(Time::clock().fixedAccumulator / double(Time::kFixedDeltaTime), 0.0, 1.0);
  for (auto& b : bodies_) {
    if (!b) continue;
    BodySlot& slot = *b;
    if (!slot.inWorld || slot.kinematic || slot.previous == slot.current) continue;
    Transform& t = slot.component->transform();
    if (t.hierarchyStamp() != slot.writtenStamp) continue;  // game code moved it: the next step takes that
    writePose(t, mix(slot.previous, slot.current, float(alpha)));
    slot.writtenStamp = t.hierarchyStamp();
    slot.showsCurrent = alpha >= 1.0;
  }
}

// --- triggers ------------------------------------------------------------------------

Collider* PhysicsWorld::colliderAt(const btCollisionObject& object, int childIndex) const {
  if (object.getUserIndex() == kColliderSlot) return static_cast<ColliderSlot*>(object.getUserPointer())->component;
  if (object.getUserIndex() == kBodySlot) {
    auto* slot = static_cast<BodySlot*>(object.getUserPointer());
    if (childIndex >= 0 && childIndex < int(slot->childColliders.size())) return slot->childColliders[childIndex];
  }
  return nullptr;
}

void PhysicsWorld::reportTriggers() {
  if (triggerObjects_ == 0 && triggers_.pairCount() == 0) return;
  // Contacts as they are after this step's motion (Bullet found the step's
  // own contacts before moving the bodies).
  dynamics_->performDiscreteCollisionDetection();
  std::vector<ColliderPair> overlaps;
  for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
    const btPersistentManifold& m = *dispatcher_->getManifoldByIndexInternal(i);
    if (m.getBody0()->hasContactResponse() && m.getBody1()->hasContactResponse()) continue;
    for (int k = 0; k < m.getNumContacts(); ++k) {
      const btManifoldPoint& p = m.getContactPoint(k);
      if (p.getDistance() > 0.0f) continue;
      Collider* c0 = colliderAt(*m.getBody0(), p.m_index0);
      Collider* c1 = colliderAt(*m.getBody1(), p.m_index1);
      ColliderSlot* s0 = c0 ? slotOf(*c0) : nullptr;
      ColliderSlot* s1 = c1 ? slotOf(*c1) : nullptr;
      if (!s0 || !s1 || !(s0->trigger || s1->trigger)) continue;
      if (s0->body == s1->body) continue;  // both static, or both parts of one body
      overlaps.push_back(ColliderPair::of(s0->serial, c0, s1->serial, c1));
    }
  }
  for (const TriggerEvent& e : triggers_.advance(std::move(overlaps))) deliver(e);
}

bool PhysicsWorld::stillInWorld(const Collider* collider, std::uint64_t serial) const {
  // By serial: a callback may have taken the collider away, so it is not touched.
  auto it = bySerial_.find(serial);
  return it != bySerial_.end() && it->second->component == collider && it->second->bound;
}

namespace {

void notify(GameObject& g, Collider& other, TriggerPhase phase) {
  const auto& components = g.components();
  size_t n = components.size();  // ones added by a handler wait for the next event
  for (size_t i = 0; i < n && i < components.size(); ++i) {
    Component& c = *components[i];
    if (!c.enabled() || c.destroyRequested() || !g.activeInHierarchy() || g.isDestroyPending()) continue;
    switch (phase) {
      case TriggerPhase::Enter: World::safeCall(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); }); break;
      case TriggerPhase::Stay: World::safeCall(c, "OnTriggerStay", [&] { c.OnTriggerStay(other); }); break;
      case TriggerPhase::Exit: World::safeCall(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); }); break;
    }
  }
}

}  // namespace

void PhysicsWorld::deliver(const TriggerEvent& e) {
  const ColliderPair& p = e.pair;
  // A handler may take a collider out of the world; its pair is then dropped
  // without further events.
  auto pairAlive = [&] { return stillInWorld(p.a, p.serialA) && stillInWorld(p.b, p.serialB); };
  auto send = [&](Collider& self, Collider& other) {
    GameObject& g = self.gameObject();
    // Scripts on the body's object hear about its child colliders too.
    Rigidbody* rb = boundBody(self);
    GameObject* bodyObject = rb && &rb->gameObject() != &g ? &rb->gameObject() : nullptr;
    notify(g, other, e.phase);
    if (bodyObject && pairAlive()) notify(*bodyObject, other, e.phase);
  };
  if (!pairAlive()) return;
  send(*p.a, *p.b);
  if (!pairAlive()) return;
  send(*p.b, *p.a);
}

}  // namespace engine
