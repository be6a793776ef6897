/*
 * Finds the active objective's zone and turns its box into a rectangle on screen. The steps chain:
 * currentZone gives the zone, corners its eight world points, and screenBounds projects those
 * through a camera. It keeps no state.
 */
#include "gameplay/aids/ObjectiveOnScreen.h"

#include <algorithm>

#include "gameplay/QZ_GameController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace objective_on_screen {

engine::GameObject* currentZone() {
  QZ_GameController* controller = QZ_GameController::instance.get();
  Level_Data* level = controller ? controller->level() : nullptr;
  if (!level) return nullptr;
  for (auto& objective : level->Objectives)
    if (engine::GameObject* zone = objective.FinishPoint.get(); zone && zone->activeInHierarchy()) return zone;
  return nullptr;
}

std::array<glm::vec3, 8> corners(const engine::GameObject& zone) {
  std::array<glm::vec3, 8> out;
  const engine::Transform& t = zone.transform();
  auto* box = zone.GetComponent<engine::BoxCollider>();
  glm::vec3 centre = box ? box->center : glm::vec3(0.0f), half = box ? box->size * 0.5f : glm::vec3(0.0f);
  // Bits 0, 1 and 2 of i choose the sign on x, y and z: i = 5 gives +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    out[size_t(i)] = t.TransformPoint(centre + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                                         i & 4 ? half.z : -half.z));
  return out;
}

std::optional<engine::Rect> screenBounds(const engine::Camera& camera, const std::array<glm::vec3, 8>& points) {
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const glm::vec3& p : points) {
    glm::vec3 s = camera.WorldToScreenPoint(p);
    // Points behind or almost at the camera have no usable projection and would distort the
    // bounds.
    if (s.z <= 0.05f) continue;
    // The first accepted point seeds the bounds; starting from the zeros would stretch them to the
    // screen's origin.
    if (!any) minX = maxX = s.x, minY = maxY = s.y;
    minX = std::min(minX, s.x), maxX = std::max(maxX, s.x), minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
    any = true;
  }
  if (!any) return std::nullopt;
  return engine::Rect{minX, minY, maxX - minX, maxY - minY};
}

// Strict comparisons: rectangles that merely touch do not overlap.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace objective_on_screen
