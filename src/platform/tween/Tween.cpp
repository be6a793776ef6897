/*
 * Turns elapsed time into an eased fraction and hands it to a callback that writes the target's
 * value. The factories build a Tween from two callbacks and give it to the world's TweenSystem,
 * which advances it until it reports that it has finished. The begin callback runs once the delay
 * is over, so the start value is the one the target has then, not at creation. The callbacks hold
 * a raw pointer to the target, so its life token is checked before they run.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace engine {

float applyEase(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    // Overshoots the end and settles back: t = 0.5 gives about 1.09, while 0 and 1 still map to 0
    // and 1.
    case Ease::OutBack: {
      const float c = 1.70158f;
      float u = t - 1;
      return 1 + (c + 1) * u * u * u + c * u * u;
    }
  }
  return t;
}

Tween::Tween(const void* target, LifeToken targetLife, float duration, Begin begin, Apply apply)
    : target_(target),
      targetLife_(targetLife),
      duration_(std::max(0.0f, duration)),
      begin_(std::move(begin)),
      apply_(std::move(apply)) {}

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
  realTime_ = realTime;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> done) {
  onComplete_ = std::move(done);
  return *this;
}

void Tween::applyAt(float cycleFraction, int cycle) {
  float t = cycleFraction;
  // Flipped before easing, so the way back retraces the same curve. An even number of Yoyo loops
  // therefore ends at the start value.
  if (loopType_ == LoopType::Yoyo && cycle % 2 == 1) t = 1 - t;
  apply_(applyEase(ease_, t));
}

void Tween::Kill(bool complete) {
  if (!active_) return;
  // Cleared first, so a Kill from inside one of the callbacks below returns at once.
  active_ = false;
  if (complete && targetLife_.alive()) {
    // A tween killed during its delay has not captured its start value yet.
    if (!begun_ && begin_) begin_();
    // An endless tween has no last cycle; cycle 0 makes it finish at its forward end.
    int lastCycle = loops_ < 0 ? 0 : loops_ - 1;
    applyAt(1.0f, lastCycle);
    if (onComplete_) onComplete_();
  }
}

bool Tween::advance(float dt) {
  if (!active_) return false;
  if (!targetLife_.alive()) {
    active_ = false;
    return false;
  }
  if (delay_ > 0) {
    // Time beyond the delay goes to the tween: a delay of 0.1 and a step of 0.25 leave 0.15 to
    // advance by.
    float used = std::min(delay_, dt);
    delay_ -= used;
    dt -= used;
    if (delay_ > 0) return true;
  }
  if (!begun_) {
    begun_ = true;
    if (begin_) begin_();
  }
  elapsed_ += dt;
  // A zero-length tween finishes on its first frame.
  while (duration_ <= 0 || elapsed_ >= duration_) {
    // The excess carries over, so a long frame can complete several cycles: 1.0 s elapsed with a
    // duration of 0.4 counts two and leaves about 0.2.
    elapsed_ = duration_ <= 0 ? 0 : elapsed_ - duration_;
    ++completedLoops_;
    if (loops_ >= 0 && completedLoops_ >= loops_) {
      applyAt(1.0f, completedLoops_ - 1);
      active_ = false;
      if (onComplete_) onComplete_();
      return false;
    }
    // Without this an endless zero-length tween would never leave the loop; it counts one cycle
    // per frame instead.
    if (duration_ <= 0) break;
  }
  applyAt(duration_ > 0 ? elapsed_ / duration_ : 1.0f, completedLoops_);
  return true;
}

namespace {
TweenPtr start(TweenPtr tween) {
  World::get().system<TweenSystem>().add(tween);
  return tween;
}
}  // namespace

TweenPtr Tweens::scaleTo(Transform& target, glm::vec3 endScale, float duration) {
  auto from = std::make_shared<glm::vec3>(target.localScale());
  Transform* t = &target;
  return start(std::make_shared<Tween>(
      t, target.lifeToken(), duration, [from, t] { *from = t->localScale(); },
      [from, endScale, t](float k) { t->setLocalScale(*from + (endScale - *from) * k); }));
}

TweenPtr Tweens::punchScale(Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  auto rest = std::make_shared<glm::vec3>(target.localScale());
  Transform* t = &target;
  float swings = float(std::max(1, vibrato));
  float back = std::clamp(elasticity, 0.0f, 1.0f);
  return start(std::make_shared<Tween>(
      t, target.lifeToken(), duration, [rest, t] { *rest = t->localScale(); },
      [rest, punch, t, swings, back](float k) {
        // Each swing is half a sine wave, shrinking towards the end. With 10 swings, k = 0.05
        // gives 0.95 of the punch and k = 0.15 gives -0.85, which elasticity then scales.
        float wave = std::sin(std::numbers::pi_v<float> * swings * k) * (1 - k);
        if (wave < 0) wave *= back;
        t->setLocalScale(k >= 1 ? *rest : *rest + punch * wave);
      }));
}

int Tweens::kill(const void* target, bool complete) {
  World* w = World::current();
  TweenSystem* s = w ? w->findSystem<TweenSystem>() : nullptr;
  return s ? s->kill(target, complete) : 0;
}

int Tweens::activeCount() {
  World* w = World::current();
  TweenSystem* s = w ? w->findSystem<TweenSystem>() : nullptr;
  return s ? s->activeCount() : 0;
}

}  // namespace engine
