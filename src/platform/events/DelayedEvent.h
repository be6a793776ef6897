#pragma once
// Runs its authored calls once, `delay` seconds of game time after its scene
// starts. Scenes use it for what must happen shortly after set-up, such as
// handing the car to the player once the level is laid out.
#include "platform/core/Component.h"
#include "platform/core/EventBinding.h"
#include "platform/data/FieldsFwd.h"

namespace engine {

class DelayedEvent : public Component {
 public:
  float delay = 0.0f;
  Event onTime;

  void Start() override { Invoke("Fire", delay); }
  void Fire() { onTime.Invoke(); }

  const InvokeTable* invokeTable() const override {
    static const auto table = InvokeTable::of<DelayedEvent>({{"Fire", &DelayedEvent::Fire}});
    return &table;
  }

  static void describeFields(engine::Fields<DelayedEvent>& f);
};

}  // namespace engine
