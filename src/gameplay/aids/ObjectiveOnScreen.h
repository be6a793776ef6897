#pragma once
// Where the objective the player is on lies, in the world and on screen, for
// the aids that must keep it in sight (the instruction's plate moves off it,
// the top view frames it).
#include <array>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/ui/RectTransform.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace objective_on_screen {

// The zone of the objective the player is on; null when none is active.
engine::GameObject* currentZone();
// The corners of a zone's box (its collider; a point at its place without one).
std::array<glm::vec3, 8> corners(const engine::GameObject& zone);
// The pixel bounds (origin bottom left) of what of `points` lies in front of
// the camera; none when nothing does.
std::optional<engine::Rect> screenBounds(const engine::Camera& camera, const std::array<glm::vec3, 8>& points);
bool overlap(const engine::Rect& a, const engine::Rect& b);

}  // namespace objective_on_screen
