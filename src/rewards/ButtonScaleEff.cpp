/*
 * A coroutine steps the scale while FixedUpdate turns the direction at the bounds, the two meeting
 * in isAdd and the transform. OnEnable readies the animator but leaves it off; the coroutine
 * switches it on and ends when the time scale leaves 1.
 */
#include "rewards/ButtonScaleEff.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

void ButtonScaleEff::describeFields(engine::Fields<ButtonScaleEff>& f) {
  f.add("scaleStartValue", &ButtonScaleEff::scaleStartValue)
      .add("scaleEndValue", &ButtonScaleEff::scaleEndValue)
      .add("scaleCD", &ButtonScaleEff::scaleCD);
}

void ButtonScaleEff::OnEnable() {
  AnimatorComInit();
  // Negated so that equal bounds and NaN are replaced too.
  if (!(scaleStartValue < scaleEndValue)) {
    engine::Log::error("缩放参数错误，请重新设置");
    scaleStartValue = 1;
    scaleEndValue = 1.4f;
  }
  StartCoroutine(ButtonScaleAni());
}

void ButtonScaleEff::AnimatorComInit() {
  engine::Animator* a = GetComponent<engine::Animator>();
  animator_ = engine::Handle<engine::Animator>(a);
  if (!a) {
    // Nothing to hand over to: the scripted pulse keeps the button.
    engine::Log::error("ButtonScaleEff on '" + gameObject().name() + "' needs an Animator on the same object");
    return;
  }
  // Unscaled time lets the animation run even at time scale 0.
  a->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  if (auto controller = engine::AnimatorController::load(kControllerPath)) a->setRuntimeAnimatorController(controller);
  else engine::Log::error("Resources 未找到指定 AnimatorController ");
  // Off until the coroutine hands over, so that the two do not both drive the scale.
  a->setEnabled(false);
}

engine::Routine ButtonScaleEff::ButtonScaleAni() {
  for (;;) {
    engine::Animator* a = animator_.get();
    // Without a controller the animator would hold the button still; the
    // scripted pulse keeps going instead (in game time).
    if (engine::Time::timeScale() != 1.0f && a && a->runtimeAnimatorController()) {
      a->setEnabled(true);
      co_return;
    }
    float step = isAdd ? kStep : -kStep;
    engine::Transform& t = transform();
    t.setLocalScale(t.localScale() + glm::vec3(step));
    co_await engine::WaitForSeconds(scaleCD);
  }
}

// With the default bounds, reaching 1.4 starts the shrinking, which lasts until x is 1 or less.
void ButtonScaleEff::FixedUpdate() {
  float x = transform().localScale().x;
  if (x >= scaleEndValue && isAdd) isAdd = false;
  else if (x <= scaleStartValue && !isAdd) isAdd = true;
}
