#pragma once
// Keeps a menu camera's view wide enough across: the authored field of view
// is vertical, so a tall (portrait) window would crop the display car at both
// sides. The vertical angle grows until the horizontal one is at least
// `minHorizontalFov`; landscape windows keep the authored angle.
#include "platform/core/Component.h"
#include "platform/data/FieldsFwd.h"

class CameraFraming : public engine::Component {
 public:
  float minHorizontalFov = 50;  // degrees

  void Awake() override;
  void Update() override;

  // The vertical angle (degrees) for `authored` at `aspect` (width / height).
  static float verticalFov(float authored, float minHorizontal, float aspect);
  static void describeFields(engine::Fields<CameraFraming>& f);

 private:
  float authored_ = 0;
};
