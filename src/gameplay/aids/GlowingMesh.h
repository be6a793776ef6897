#pragma once
// Pieces of the aids drawn in the world: lit from within so they read in
// shade and sun alike, never casting or catching shadows.
#include <glm/vec3.hpp>

#include "platform/core/Color.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace aids {

// A new child object of `parent` called `name`.
engine::GameObject& childOf(engine::GameObject& parent, const char* name);
// A mesh on `object` glowing in `colour`.
engine::MeshRenderer& glowingMesh(engine::GameObject& object, const char* mesh, glm::vec3 size, engine::Color colour);

}  // namespace aids
