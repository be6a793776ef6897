#pragma once
// Turns its object slowly about the vertical axis: the car on show in car
// selection, the backdrop's display car in the menus.
#include "platform/core/Component.h"
#include "platform/data/FieldsFwd.h"

class Turntable : public engine::Component {
 public:
  float degreesPerSecond = 24.0f;

  void Update() override;
  static void describeFields(engine::Fields<Turntable>& f);
};
