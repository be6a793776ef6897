/*
 * Builds the glowing pieces of the driving aids: childOf makes the object, and glowingMesh gives
 * it a lit renderer.
 */
#include "gameplay/aids/GlowingMesh.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace aids {

engine::GameObject& childOf(engine::GameObject& parent, const char* name) {
  engine::GameObject& child = engine::GameObject::Create(name);
  child.transform().SetParent(&parent.transform(), false);
  return child;
}

// Adds a new renderer on each call and returns it, so the caller can adjust it further.
engine::MeshRenderer& glowingMesh(engine::GameObject& object, const char* mesh, glm::vec3 size, engine::Color colour) {
  auto& r = object.AddComponent<engine::MeshRenderer>();
  r.mesh = mesh;
  r.size = size;
  r.material.color = colour;
  // Alpha is fixed at 1 here, whatever the colour's own alpha.
  r.material.emission = {colour.r, colour.g, colour.b, 1.0f};
  r.material.emissionStrength = 0.9f;
  r.castShadows = false;
  r.receiveShadows = false;
  return r;
}

}  // namespace aids
