/*
 * Steps each tween by game or real time and drops the inactive ones once the whole list has been
 * advanced. Killing only marks a tween, so indices stay valid during the loop.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace engine {

int TweenSystem::kill(const void* target, bool complete) {
  int n = 0;
  for (auto& t : tweens_)
    if (t->isActive() && t->target() == target) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

int TweenSystem::activeCount() const {
  return int(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->isActive(); }));
}

void TweenSystem::lateUpdate() {
  float game = Time::deltaTime(), real = Time::unscaledDeltaTime();
  // Index loop: an OnComplete may start further tweens.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // A copy, because a tween added by a callback may reallocate the vector.
    TweenPtr t = tweens_[i];
    t->advance(t->isRealTime() ? real : game);
  }
  std::erase_if(tweens_, [](auto& t) { return !t->isActive(); });
}

}  // namespace engine
