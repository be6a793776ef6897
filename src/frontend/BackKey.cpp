#include "frontend/BackKey.h"

#include "host/WipeQuestion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"

void BackStep::describeFields(engine::Fields<BackStep>& f) {
  f.add("panel", &BackStep::panel).add("button", &BackStep::button);
}

void BackKey::describeFields(engine::Fields<BackKey>& f) {
  f.add("steps", &BackKey::steps).add("blockers", &BackKey::blockers).add("fallback", &BackKey::fallback);
}

void BackKey::Update() {
  // A game pad's B is the pad's way back, as Esc is the keyboard's.
  bool back = engine::Input::GetKeyDown(engine::Key::Escape) || engine::Input::GetKeyDown(engine::Key::GamepadB);
  if (!back || WipeQuestion::isOpen()) return;
  for (auto& blocker : blockers)
    if (blocker && blocker->activeInHierarchy()) return;
  for (BackStep& step : steps) {
    if (!step.panel || !step.panel->activeInHierarchy()) continue;
    if (engine::Button* b = step.button.get()) b->click();
    return;
  }
  if (engine::Button* b = fallback.get()) b->click();
}
