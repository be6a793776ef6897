#pragma once
// Makes a button pulse: at normal speed its scale grows and shrinks between
// two bounds in small steps of game time; once the time scale is anything but
// 1 (a paused game, a slowed one) the stored pulse animation takes over in real
// time until the component is enabled again.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class Animator;
}

class ButtonScaleEff : public engine::Component {
 public:
  static constexpr const char* kControllerPath = "My/Animations/Controller/ButtonScale";
  static constexpr float kStep = 0.01f;

  float scaleStartValue = 1;
  float scaleEndValue = 1.4f;
  float scaleCD = 0.015f;

  void OnEnable() override;
  void FixedUpdate() override;
  void AnimatorComInit();
  engine::Routine ButtonScaleAni();

  engine::Animator* animator() const { return animator_.get(); }
  bool growing() const { return isAdd; }

  static void describeFields(engine::Fields<ButtonScaleEff>& f);

 private:
  engine::Handle<engine::Animator> animator_;
  bool isAdd = true;
};
