/*
 * Ties a component to its Bullet body. Lifecycle calls, settings and mass-dependent pushes go
 * through PhysicsWorld, while velocities, plain forces and sleep act directly on body_. While
 * body_ is null, velocities read as zero and those direct calls do nothing.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/data/Fields.h"

namespace engine {

void Rigidbody::Awake() { PhysicsWorld::of(gameObject().world()).createBody(*this); }
void Rigidbody::OnEnable() { PhysicsWorld::of(gameObject().world()).enableBody(*this); }

// Uses find, not of, here and in OnDestroy, so that taking a scene down never creates a physics
// world.
void Rigidbody::OnDisable() {
  if (PhysicsWorld* physics = PhysicsWorld::find(gameObject().world())) physics->disableBody(*this);
}

void Rigidbody::OnDestroy() {
  if (PhysicsWorld* physics = PhysicsWorld::find(gameObject().world())) physics->destroyBody(*this);
}

glm::vec3 Rigidbody::velocity() const { return body_ ? toGlm(body_->getLinearVelocity()) : glm::vec3(0.0f); }
glm::vec3 Rigidbody::angularVelocity() const {
  return body_ ? toGlm(body_->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(glm::vec3 v) {
  if (!body_) return;
  body_->setLinearVelocity(toBt(v));
  // Bullet does not move a sleeping body, so without this the new velocity would have no effect
  // until something else woke it.
  body_->activate();
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
  if (!body_) return;
  body_->setAngularVelocity(toBt(w));
  body_->activate();
}

void Rigidbody::setKinematic(bool kinematic) {
  // Set before the call, because applyBodySettings is handed only the component.
  isKinematic = kinematic;
  if (PhysicsWorld* physics = PhysicsWorld::find(gameObject().world())) physics->applyBodySettings(*this);
}

// Force and VelocityChange go to Bullet at once; Acceleration and Impulse
// depend on the mass, which game code may have set a moment ago, so they are
// applied just before the step.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  // A kinematic body ignores pushes in every mode.
  if (!body_ || isKinematic) return;
  PhysicsWorld* physics = PhysicsWorld::find(gameObject().world());
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(toBt(force)); break;
    // Adds straight to the velocity: 2 plus a change of 3 gives 5 at any mass. Force instead
    // accumulates in Bullet until the step.
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + toBt(force)); break;
    case ForceMode::Acceleration:
    case ForceMode::Impulse:
      if (physics) physics->push(*this, force, /*angular=*/false, mode == ForceMode::Acceleration);
      break;
  }
  // Also wakes the body for a push that is still queued.
  body_->activate();
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (!body_ || isKinematic) return;
  PhysicsWorld* physics = PhysicsWorld::find(gameObject().world());
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(toBt(torque)); break;
    case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + toBt(torque)); break;
    case ForceMode::Acceleration:
    case ForceMode::Impulse:
      if (physics) physics->push(*this, torque, /*angular=*/true, mode == ForceMode::Acceleration);
      break;
  }
  body_->activate();
}

void Rigidbody::MovePosition(glm::vec3 p) {
  if (PhysicsWorld* physics = PhysicsWorld::find(gameObject().world())) physics->movePosition(*this, p);
}

void Rigidbody::Sleep() {
  // forceActivationState below overwrites any state, so a body set never to deactivate has to be
  // left alone here.
  if (!body_ || body_->getActivationState() == DISABLE_DEACTIVATION) return;
  // Clears the motion first, or the body would carry on with its old velocity once woken.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  // Passing true wakes static and kinematic bodies too, which a plain activate() skips.
  if (body_) body_->activate(true);
}

// --- authored fields ---------------------------------------------------------

void Rigidbody::describeFields(engine::Fields<Rigidbody>& f) {
  // Only settings are listed; body_ and physicsSlot_ belong to the running world and stay out.
  f.add("mass", &Rigidbody::mass)
      .add("drag", &Rigidbody::drag)
      .add("angularDrag", &Rigidbody::angularDrag)
      .add("useGravity", &Rigidbody::useGravity)
      .add("isKinematic", &Rigidbody::isKinematic)
      .add("centerOfMassOffset", &Rigidbody::centerOfMassOffset);
}

}  // namespace engine
