#pragma once
// The player's side of the nitro boost: what holds it and what shows the tank.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class Image;
}  // namespace engine

class NitroVell;

// On a car beside its NitroVell: the boost is requested while Shift, the pad's
// A button or the HUD's nitro button (a DriveButton with the action "nitro")
// is held, or while a script's input to the car asks for it.
class NitroControl : public engine::Component {
 public:
  void Update() override;

  static void describeFields(engine::Fields<NitroControl>& f);
};

// On a filled HUD Image: its fill shows the tank of the player's car (the
// active object tagged "Player" that has a NitroVell).
class NitroGauge : public engine::Component {
 public:
  engine::Handle<engine::Image> fill;  // this object's Image when unset

  void LateUpdate() override;

  static void describeFields(engine::Fields<NitroGauge>& f);

 private:
  engine::Handle<NitroVell> car_;
};
