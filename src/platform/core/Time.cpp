/*
 * Reads the current world's clock, looked up afresh on each call, so the values follow whichever
 * world is current; the running times are held as double and narrowed to float on return.
 */
#include "platform/core/Time.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

Time::Clock& Time::clock() {
  if (World* world = World::current()) return world->clock();
  static Clock idle;  // before any world, and between worlds
  return idle;
}

float Time::time() {
  const Clock& c = clock();
  return float(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::deltaTime() {
  const Clock& c = clock();
  return c.inFixedStep ? kFixedDeltaTime : c.deltaTime;
}
float Time::unscaledTime() { return float(clock().unscaledTime); }
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::timeScale() { return clock().timeScale; }
std::int64_t Time::frameCount() { return clock().frameCount; }
bool Time::inFixedStep() { return clock().inFixedStep; }

void Time::setTimeScale(float scale) {
  // Written as a negated test so that NaN, for which >= is false, is refused too.
  if (!(scale >= 0.0f)) {
    Log::error("Time scale must be 0 or more; ignored");
    return;
  }
  clock().timeScale = scale;
}

}  // namespace engine
