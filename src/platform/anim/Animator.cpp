/*
 * Keeps a play time and, in LateUpdate, has the controller apply its pose for that time to the
 * transform. The controller comes from the authored path in Awake or from the setter; without one,
 * LateUpdate does nothing and the time stands still.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"

namespace engine {

void Animator::describeFields(Fields<Animator>& f) {
  f.add("controller", &Animator::controller).add("updateMode", &Animator::updateMode).add("speed", &Animator::speed);
}

void Animator::setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  time_ = 0;
}

void Animator::Awake() {
  if (controller.empty()) return;
  controller_ = AnimatorController::load(controller);
  if (!controller_) Log::error("Animator on '" + gameObject().name() + "': no animator controller at '" + controller + "'");
}

void Animator::OnEnable() { time_ = 0; }

void Animator::LateUpdate() {
  if (!controller_) return;
  float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  // A 0.02 s frame at speed 2 adds 0.04 s.
  time_ += dt * speed;
  controller_->apply(transform(), time_);
}

}  // namespace engine
