#pragma once
// Moves its object along the world's forward axis by `speed` every frame (a
// distance per frame, not per second); `speed` grows by `acceleration` per
// second until it passes 1. Scenery that drifts past: clouds, a passing car.
#include "platform/core/Component.h"
#include "platform/data/FieldsFwd.h"

class Runner : public engine::Component {
 public:
  float speed = 0.01f;
  float acceleration = 1.0f;

  void Update() override;

  static void describeFields(engine::Fields<Runner>& f);
};
