/*
 * Moves x along the tiles, one punch per beat, until the base's clock clears makeASpin, then
 * reports x.
 */
#include "rewards/PunchingSpin.h"

#include <glm/vec3.hpp>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "rewards/BaseSpinFields.h"

void PunchingSpin::describeFields(engine::Fields<PunchingSpin>& f) {
  describeBaseSpinFields(f);
  f.add("Hexas", &PunchingSpin::Hexas);
}

void PunchingSpin::MakeASpin() {
  // An empty list would make DoSpin divide by zero in its modulo.
  if (Hexas.empty()) {
    engine::Log::error("PunchingSpin on '" + gameObject().name() + "' has no tiles; no spin");
    return;
  }
  x = 0;
  BaseSpin::MakeASpin();
}

engine::Routine PunchingSpin::DoSpin() {
  bool resumed = false;
  for (;;) {
    // Advances before the stop test: with 4 tiles, a last punch on 3 reports 0.
    if (resumed) x = (x + 1) % int(Hexas.size());
    if (!makeASpin) break;
    if (engine::Transform* tile = Hexas[size_t(x)].get())
      engine::Tweens::punchScale(*tile, glm::vec3(0.5f), 0.15f, 10, 1.0f);
    co_await engine::WaitForSeconds(time);
    resumed = true;
  }
  OnSpinCompleted.raise(x);
}
