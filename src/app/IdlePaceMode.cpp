/*
 * Sets the backend's idle rate anew on each frame, so pausing or changing scene takes effect at
 * once.
 */
#include "app/IdlePaceMode.h"

#include "platform/backend/Backend.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"

double IdlePaceMode::idleRate(bool clockStopped, bool level, int activeTweens) {
  if (level && !clockStopped) return 0;
  // A paused level with one tween left gives 24, with none 2; outside a level the tween count
  // makes no difference.
  return level && activeTweens == 0 ? kPausedHz : kMenuHz;
}

void IdlePaceMode::drawn(engine::World& world, engine::Backend& backend, const Frame&) {
  backend.setIdleRate(idleRate(engine::Time::timeScale() == 0, world.activeScene().name == "Gameplay",
                               engine::Tweens::activeCount()));
}
