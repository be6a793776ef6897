// The physics world's bookkeeping: which colliders belong to which body, and
// the Bullet objects that stand for them. Changes made by the components are
// gathered and applied in flush(), at the latest before the next step, so a
// scene that wakes a hundred colliders builds each body once.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BodyShape.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

int collisionMask(int group) {
  switch (group) {
    case kStaticGroup: return kDynamicGroup | kBodyTriggerGroup;
    case kKinematicGroup: return kDynamicGroup | kStaticTriggerGroup | kBodyTriggerGroup;
    case kStaticTriggerGroup: return kDynamicGroup | kKinematicGroup | kBodyTriggerGroup;
    default: return kAllGroups;
  }
}

namespace {

Pose worldPose(const Transform& t) { return {t.position(), t.rotation()}; }

// A body's Bullet transform is its centre of mass; its object sits offset from it.
Pose centerOfMassFrame(const Pose& objectPose, glm::vec3 centerOfMass) {
  return objectPose * Pose{centerOfMass, glm::quat(1, 0, 0, 0)};
}

// Bullet's default pools hold 4,096 contact manifolds and as many collision
// algorithms, about 4.4 MB taken up front. A level's cars ride on raycast
// wheels: a whole level played through by the autopilot keeps two manifolds
// at most. Past the pool Bullet takes more from the heap, so a bigger scene
// still works.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 128;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
  return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())) {
  dynamics_->setGravity(btVector3(0, kGravity, 0));
  // Static objects sleep and are moved only by us (updateSingleAabb), so
  // Bullet need not recompute every bound on every step.
  dynamics_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally every component has left by now; take out whatever is still in
  // Bullet before the slots that own it go.
  for (auto& c : colliders_)
    if (c) unbind(*c);
  for (auto& b : bodies_) {
    if (!b) continue;
    removeBodyFromWorld(*b);
    if (b->component) b->component->body_ = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::of(World& world) { return world.system<PhysicsWorld>(); }
PhysicsWorld* PhysicsWorld::find(World& world) { return world.findSystem<PhysicsWorld>(); }

// A component keeps its place in the slot list; the place is checked, so a
// component of another world (or one that left) finds none here.
BodySlot* PhysicsWorld::slotOf(const Rigidbody& body) const {
  int i = body.physicsSlot_;
  if (i < 0 || i >= int(bodies_.size()) || !bodies_[i] || bodies_[i]->component != &body) return nullptr;
  return bodies_[i].get();
}

ColliderSlot* PhysicsWorld::slotOf(const Collider& collider) const {
  int i = collider.physicsSlot_;
  if (i < 0 || i >= int(colliders_.size()) || !colliders_[i] || colliders_[i]->component != &collider) return nullptr;
  return colliders_[i].get();
}

void PhysicsWorld::endOfFrame() {
  // Close the holes left by the components that went this frame, in one pass.
  if (!slotHoles_) return;
  slotHoles_ = false;
  std::size_t kept = 0;
  for (auto& b : bodies_)
    if (b) {
      b->component->physicsSlot_ = int(kept);
      bodies_[kept++] = std::move(b);
    }
  bodies_.resize(kept);
  kept = 0;
  for (auto& c : colliders_)
    if (c) {
      c->component->physicsSlot_ = int(kept);
      colliders_[kept++] = std::move(c);
    }
  colliders_.resize(kept);
}

// --- bodies ------------------------------------------------------------------

void PhysicsWorld::createBody(Rigidbody& rb) {
  if (slotOf(rb)) return;
  auto slot = std::make_unique<BodySlot>();
  slot->component = &rb;
  slot->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, slot->compound.get());
  slot->body = std::make_unique<btRigidBody>(info);
  slot->body->setUserPointer(slot.get());
  slot->body->setUserIndex(kBodySlot);
  slot->body->setSleepingThresholds(0.1f, 0.1f);
  rb.body_ = slot->body.get();
  rb.physicsSlot_ = int(bodies_.size());
  bodies_.push_back(std::move(slot));
}

void PhysicsWorld::enableBody(Rigidbody& rb) {
  createBody(rb);
  BodySlot& slot = *slotOf(rb);
  if (slot.enabled) return;
  slot.enabled = true;
  slot.shapeDirty = true;
  Transform& t = rb.transform();
  slot.current = slot.previous = worldPose(t);
  slot.writtenStamp = t.hierarchyStamp();
  slot.showsCurrent = true;
  // Colliders below may have been static or part of a body further up.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true))
    if (ColliderSlot* cs = slotOf(*c)) cs->needsBinding = true;
  bindingPending_ = true;
}

void PhysicsWorld::disableBody(Rigidbody& rb) {
  BodySlot* slot = slotOf(rb);
  if (!slot || !slot->enabled) return;
  slot->enabled = false;
  removeBodyFromWorld(*slot);
  // Its colliders fall to a body further up or become static; the ones that
  // are going away with it leave before the next flush.
  for (ColliderSlot* member : std::vector<ColliderSlot*>(slot->members)) {
    unbind(*member);
    member->needsBinding = true;
  }
  bindingPending_ = true;
}

void PhysicsWorld::destroyBody(Rigidbody& rb) {
  disableBody(rb);
  BodySlot* slot = slotOf(rb);
  if (!slot) return;
  rb.body_ = nullptr;
  bodies_[rb.physicsSlot_].reset();  // a hole until the end of the frame
  rb.physicsSlot_ = -1;
  slotHoles_ = true;
}

void PhysicsWorld::applyBodySettings(Rigidbody& rb) {
  BodySlot* slot = slotOf(rb);
  if (!slot || !slot->enabled) return;
  flush();
  rebuildBody(*slot);
}

void PhysicsWorld::movePosition(Rigidbody& rb, glm::vec3 position) {
  if (BodySlot* slot = slotOf(rb)) slot->moveTarget = position;
}

void PhysicsWorld::push(Rigidbody& rb, glm::vec3 amount, bool angular, bool acceleration) {
  BodySlot* slot = slotOf(rb);
  if (!slot) return;
  glm::vec3& pending = angular ? (acceleration ? slot->pendingAngularAcceleration : slot->pendingAngularImpulse)
                               : (acceleration ? slot->pendingAcceleration : slot->pendingImpulse);
  pending += amount;
  slot->body->activate();
}

void PhysicsWorld::attachAction(Rigidbody& rb, btActionInterface& action) {
  createBody(rb);
  BodySlot& slot = *slotOf(rb);
  if (std::find(slot.actions.begin(), slot.actions.end(), &action) != slot.actions.end()) return;
  slot.actions.push_back(&action);
  if (slot.inWorld) dynamics_->addAction(&action);
  // Bodies driven by an action (vehicles) are never put to sleep.
  slot.body->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::detachAction(btActionInterface& action) {
  for (auto& slot : bodies_) {
    if (!slot) continue;
    auto it = std::find(slot->actions.begin(), slot->actions.end(), &action);
    if (it == slot->actions.end()) continue;
    if (slot->inWorld) dynamics_->removeAction(&action);
    slot->actions.erase(it);
  }
}

void PhysicsWorld::addBodyToWorld(BodySlot& slot) {
  if (slot.inWorld) return;
  int group = slot.kinematic ? kKinematicGroup : kDynamicGroup;
  dynamics_->addRigidBody(slot.body.get(), group, collisionMask(group));
  for (btActionInterface* a : slot.actions) dynamics_->addAction(a);
  slot.inWorld = true;
}

void PhysicsWorld::removeBodyFromWorld(BodySlot& slot) {
  if (!slot.inWorld) return;
  for (btActionInterface* a : slot.actions) dynamics_->removeAction(a);
  dynamics_->removeRigidBody(slot.body.get());
  slot.inWorld = false;
}

std::vector<CompoundPart> PhysicsWorld::compoundParts(BodySlot& slot) {
  Transform& bodyTransform = slot.component->transform();
  Pose bodyPose = worldPose(bodyTransform);
  Pose toBody = bodyPose.inverse();
  std::vector<CompoundPart> parts;
  for (ColliderSlot* m : slot.members) {
    Collider& c = *m->component;
    Transform& t = c.transform();
    m->scale = t.lossyScale();
    Pose centerOffset{c.center * m->scale, glm::quat(1, 0, 0, 0)};
    m->inBody = &t == &bodyTransform ? centerOffset : toBody * worldPose(t) * centerOffset;
    if (m->trigger) continue;
    parts.push_back({&c, Pose{m->inBody.position - slot.component->centerOfMassOffset, m->inBody.rotation}, m->scale});
  }
  return parts;
}

void PhysicsWorld::rebuildBody(BodySlot& slot) {
  Rigidbody& rb = *slot.component;
  removeBodyFromWorld(slot);
  std::vector<CompoundPart> parts = compoundParts(slot);
  if (!rb.isKinematic && rb.mass <= 0.0f)
    Log::warning("Rigidbody on '" + rb.gameObject().name() + "' has mass " + std::to_string(rb.mass) +
                 "; using 1 kg");
  float mass = rb.mass > 0.0f ? rb.mass : 1.0f;
  btVector3 inertia = rebuildCompound(slot, parts, mass);
  for (ColliderSlot* m : slot.members)
    if (!m->trigger) m->component->object_ = slot.body.get();
  configureBody(slot, inertia);
  // Place it where its object is now (the centre of mass may have moved).
  btTransform placed = toBt(centerOfMassFrame(slot.current, rb.centerOfMassOffset));
  slot.body->setWorldTransform(placed);
  slot.body->setInterpolationWorldTransform(placed);
  slot.shapeDirty = false;
  if (slot.enabled) addBodyToWorld(slot);
  for (ColliderSlot* m : slot.members)
    if (m->trigger) {
      if (!m->object) placeStandalone(*m, &slot);
      else followBody(*m);
    }
}

void PhysicsWorld::configureBody(BodySlot& slot, const btVector3& inertia) {
  Rigidbody& rb = *slot.component;
  btRigidBody& body = *slot.body;
  slot.mass = rb.mass;
  slot.centerOfMass = rb.centerOfMassOffset;
  slot.useGravity = rb.useGravity;
  slot.kinematic = rb.isKinematic;

  body.setCollisionShape(slot.compound.get());
  body.setDamping(0, 0);  // drag is applied after each step, the way the game expects
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (slot.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));  // also sets the static flag, cleared again below
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(flags);
    body.setMassProps(rb.mass > 0.0f ? rb.mass : 1.0f, inertia);
    body.forceActivationState(slot.actions.empty() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  }
  body.updateInertiaTensor();
  if (slot.useGravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(dynamics_->getGravity());
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }

  float friction = 0, bounciness = 0;
  for (Collider* c : slot.childColliders) {
    friction += c->friction;
    bounciness = std::max(bounciness, c->bounciness);
  }
  if (!slot.childColliders.empty()) {
    body.setFriction(friction / float(slot.childColliders.size()));
    body.setRestitution(bounciness);
  }

  // Swept-sphere checks keep small or fast bodies from passing through walls.
  btVector3 lo, hi;
  slot.compound->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 size = hi - lo;
  float smallest = std::max(0.0f, std::min({size.x(), size.y(), size.z()}));
  body.setCcdMotionThreshold(smallest * 0.5f);
  body.setCcdSweptSphereRadius(smallest * 0.4f);
}

// --- colliders -----------------------------------------------------------------

void PhysicsWorld::enableCollider(Collider& c) {
  if (slotOf(c)) return;
  auto slot = std::make_unique<ColliderSlot>();
  slot->component = &c;
  slot->serial = nextSerial_++;
  bySerial_[slot->serial] = slot.get();
  c.physicsSlot_ = int(colliders_.size());
  colliders_.push_back(std::move(slot));
  bindingPending_ = true;
}

void PhysicsWorld::disableCollider(Collider& c) {
  ColliderSlot* slot = slotOf(c);
  if (!slot) return;
  unbind(*slot);
  triggers_.forget(slot->serial);
  bySerial_.erase(slot->serial);
  colliders_[c.physicsSlot_].reset();  // a hole until the end of the frame
  c.physicsSlot_ = -1;
  slotHoles_ = true;
}

Rigidbody* PhysicsWorld::boundBody(const Collider& c) const {
  ColliderSlot* slot = slotOf(c);
  if (slot && slot->bound) return slot->body ? slot->body->component : nullptr;
  BodySlot* owner = owningBody(c);
  return owner ? owner->component : nullptr;
}

BodySlot* PhysicsWorld::owningBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>())
      if (BodySlot* slot = slotOf(*rb); slot && slot->enabled) return slot;
  return nullptr;
}

void PhysicsWorld::bind(ColliderSlot& slot) {
  Collider& c = *slot.component;
  slot.needsBinding = false;
  slot.bound = true;
  slot.trigger = c.isTrigger;
  slot.center = c.center;
  slot.body = owningBody(c);
  if (slot.body) {
    slot.body->members.push_back(&slot);
    slot.body->shapeDirty = true;  // the rebuild places it
  } else {
    placeStandalone(slot, nullptr);
  }
}

void PhysicsWorld::unbind(ColliderSlot& slot) {
  if (!slot.bound) return;
  if (slot.object) {
    dynamics_->removeCollisionObject(slot.object.get());
    if (slot.trigger) --triggerObjects_;
    slot.object.reset();
    slot.shape.reset();
  }
  if (BodySlot* body = slot.body) {
    std::erase(body->members, &slot);
    std::replace(body->childColliders.begin(), body->childColliders.end(), slot.component,
                 static_cast<Collider*>(nullptr));
    if (!slot.trigger) body->shapeDirty = true;
    slot.body = nullptr;
  }
  slot.bound = false;
  slot.component->object_ = nullptr;
}

void PhysicsWorld::placeStandalone(ColliderSlot& slot, BodySlot* body) {
  Collider& c = *slot.component;
  Transform& t = c.transform();
  slot.scale = t.lossyScale();
  slot.shape.reset(c.createShape(slot.scale));
  slot.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *slot.object;
  o.setCollisionShape(slot.shape.get());
  o.setUserPointer(&slot);
  o.setUserIndex(kColliderSlot);
  o.setFriction(c.friction);
  o.setRestitution(c.bounciness);
  int flags = o.getCollisionFlags();
  if (slot.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  int group;
  if (body) {
    // A trigger riding on a body: moved by us after every step, never asleep.
    o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    o.forceActivationState(DISABLE_DEACTIVATION);
    o.setIgnoreCollisionCheck(body->body.get(), true);
    group = kBodyTriggerGroup;
    o.setWorldTransform(toBt(toPose(body->body->getWorldTransform()) *
                             Pose{-body->centerOfMass, glm::quat(1, 0, 0, 0)} * slot.inBody));
  } else {
    // Static objects sleep: Bullet leaves their bounds alone until we move them.
    o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    o.forceActivationState(ISLAND_SLEEPING);
    group = slot.trigger ? kStaticTriggerGroup : kStaticGroup;
    o.setWorldTransform(toBt(worldPose(t) * Pose{c.center * slot.scale, glm::quat(1, 0, 0, 0)}));
    slot.stamp = t.hierarchyStamp();
  }
  dynamics_->addCollisionObject(&o, group, collisionMask(group));
  if (slot.trigger) ++triggerObjects_;
  c.object_ = &o;
}

// --- flush ---------------------------------------------------------------------

void PhysicsWorld::flush() {
  if (bindingPending_) {
    bindingPending_ = false;
    for (auto& c : colliders_)
      if (c && c->needsBinding) {
        unbind(*c);
        bind(*c);
      }
  }
  for (auto& b : bodies_)
    if (b && b->enabled && b->shapeDirty) rebuildBody(*b);
}

}  // namespace engine
