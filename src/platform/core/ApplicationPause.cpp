/*
 * Keeps one process-wide paused flag and raises the listeners only when it changes.
 */
#include "platform/core/ApplicationPause.h"

#include "platform/core/Multicast.h"

namespace engine {
namespace {
Multicast<bool>& listeners() {
  static Multicast<bool> m;
  return m;
}
bool pausedNow = false;
}  // namespace

int ApplicationPause::addListener(Listener listener) { return listeners().attach(std::move(listener)); }
void ApplicationPause::removeListener(int id) { listeners().detach(id); }

void ApplicationPause::report(bool paused) {
  if (paused == pausedNow) return;
  // Stored before the listeners run, so one that calls paused() already gets the new state.
  pausedNow = paused;
  listeners().raise(paused);
}

bool ApplicationPause::paused() { return pausedNow; }

void ApplicationPause::reset() {
  pausedNow = false;
  listeners() = Multicast<bool>();
}

}  // namespace engine
