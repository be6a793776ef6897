#pragma once
// A body's shape: one compound made of its solid colliders, each placed by its
// object's offset from the body and its center, and an inertia that follows
// from how the colliders spread the mass.
#include <vector>

#include "platform/physics/PhysicsSlots.h"

namespace engine {

struct CompoundPart {
  Collider* collider;
  Pose pose;        // in the body's centre-of-mass frame
  glm::vec3 scale;  // of the collider's object
};

// Replaces the body's compound and child shapes; returns the diagonal inertia
// for the body's mass (mass spread over the parts by volume).
btVector3 rebuildCompound(BodySlot& slot, const std::vector<CompoundPart>& parts, float mass);

}  // namespace engine
