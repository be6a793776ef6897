/*
 * Converts between world space and screen pixels, and registers cameras with the current renderer.
 * The view and projection matrices are rebuilt on each call from the fields, the transform and the
 * screen size, so there is no cached matrix to invalidate. main() and allCameras() pick from the
 * renderer's list, skipping cameras that Renderer::shows() rejects.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/data/Fields.h"

namespace engine {

// Rounds to the nearest pixel, with a minimum of 1: width 1281 at scale 0.5 gives int(640.5 + 0.5)
// = 641.
glm::ivec2 Camera::scaledPictureSize() const {
  return {std::max(1, int(float(Screen::width()) * drawnScale() + 0.5f)),
          std::max(1, int(float(Screen::height()) * drawnScale() + 0.5f))};
}

float Camera::aspect() const { return float(std::max(1, Screen::width())) / float(std::max(1, Screen::height())); }

// The clamps avoid dividing by zero: near and far both 0 become 0.001 and 0.001001, and a field of
// view of 180 degrees, whose half has no finite tangent, becomes 179.
glm::mat4 Camera::projectionMatrix() const {
  float nearPlane = std::max(nearClipPlane, 1e-3f);
  float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), nearPlane, farPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // The view ignores the object's scale: a scaled camera still sees metres.
  const Transform& t = transform();
  glm::mat4 cameraToWorld = glm::mat4_cast(t.rotation());
  cameraToWorld[3] = glm::vec4(t.position(), 1.0f);
  return glm::inverse(cameraToWorld);
}

// x and y are pixels; z is the distance ahead of the camera, negative behind it, because the view
// looks along -z. At width 800, ndc.x 0.5 gives 600.
glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projectionMatrix() * view;
  float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  glm::vec2 ndc = glm::vec2(clip) / w;
  return {(ndc.x * 0.5f + 0.5f) * float(Screen::width()), (ndc.y * 0.5f + 0.5f) * float(Screen::height()), -view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 pixels) const {
  // Undoes the pixel mapping of WorldToScreenPoint(): x 200 at width 800 becomes -0.5.
  glm::vec2 ndc(pixels.x / float(std::max(1, Screen::width())) * 2 - 1,
                pixels.y / float(std::max(1, Screen::height())) * 2 - 1);
  glm::mat4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  // Unprojecting two depths under the same pixel gives two points on the ray; each needs its own
  // divide by w.
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1, 1);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1, 1);
  glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
  return {a, glm::normalize(b - a)};
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  allCameras(out);
  return out;
}

// Refills the caller's vector, so repeated calls can reuse its capacity. It ends up empty when
// there is no renderer.
void Camera::allCameras(std::vector<Camera*>& out) {
  out.clear();
  Renderer* r = Renderer::current();
  if (!r) return;
  for (Camera* c : r->cameras())
    if (Renderer::shows(*c)) out.push_back(c);
  // By depth, keeping the order of equals; an insertion sort needs no buffer.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

// A tagged camera wins at once; otherwise the first shown one in the renderer's order is used,
// whatever its depth. Null when there is no renderer or no shown camera.
Camera* Camera::main() {
  Renderer* r = Renderer::current();
  if (!r) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : r->cameras()) {
    if (!Renderer::shows(*c)) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnable() {
  if (auto* r = Renderer::current()) r->add(*this);
}
void Camera::OnDisable() {
  if (auto* r = Renderer::current()) r->remove(*this);
}
void Camera::OnDestroy() { OnDisable(); }

// --- authored fields ---------------------------------------------------------

void Camera::describeFields(engine::Fields<Camera>& f) {
  f.add("fieldOfView", &Camera::fieldOfView)
      .add("nearClipPlane", &Camera::nearClipPlane)
      .add("farClipPlane", &Camera::farClipPlane)
      .add("depth", &Camera::depth)
      .add("clearFlags", &Camera::clearFlags)
      .add("backgroundColor", &Camera::backgroundColor)
      .add("skyHorizonColor", &Camera::skyHorizonColor)
      .add("skyZenithColor", &Camera::skyZenithColor)
      .add("skyGroundColor", &Camera::skyGroundColor)
      .add("fog", &Camera::fog)
      .add("fogStart", &Camera::fogStart)
      .add("fogDensity", &Camera::fogDensity)
      .add("exposure", &Camera::exposure)
      .add("shadowDistance", &Camera::shadowDistance)
      .add("renderScale", &Camera::renderScale);
}

}  // namespace engine
