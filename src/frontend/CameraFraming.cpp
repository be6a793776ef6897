/*
 * Recomputes the camera's vertical angle from the window's shape each frame and writes it only
 * when it has really changed.
 */
#include "frontend/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/data/Fields.h"
#include "platform/render/Camera.h"

void CameraFraming::describeFields(engine::Fields<CameraFraming>& f) {
  f.add("minHorizontalFov", &CameraFraming::minHorizontalFov);
}

float CameraFraming::verticalFov(float authored, float minHorizontal, float aspect) {
  if (aspect <= 0) return authored;
  const float toRad = 3.14159265f / 180.0f;
  // For 50 degrees across, aspect 0.5 needs about 86 degrees upright, while 16:9 needs only about
  // 29, so a larger authored angle stays.
  float needed = 2.0f * std::atan(std::tan(minHorizontal * toRad / 2.0f) / aspect) / toRad;
  return std::clamp(std::max(authored, needed), 1.0f, 120.0f);
}

void CameraFraming::Awake() {
  // Kept apart because Update overwrites the camera's field; otherwise the angle could not shrink
  // back when the window widens.
  if (auto* camera = GetComponent<engine::Camera>()) authored_ = camera->fieldOfView;
}

void CameraFraming::Update() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera || engine::Screen::height() <= 0) return;
  float fov = verticalFov(authored_, minHorizontalFov, float(engine::Screen::width()) / float(engine::Screen::height()));
  if (std::abs(fov - camera->fieldOfView) > 1e-3f) camera->fieldOfView = fov;
}
