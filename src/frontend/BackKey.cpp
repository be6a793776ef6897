/*
 * Turns a key press or a lost window into a click on at most one authored button a frame. Update
 * first decides whether the menus' focus ring may take the keys, then has pressed() sort the input
 * and walks the blockers, the steps and the fallback in that order. The first open panel settles
 * the matter, so the order of the steps is their priority. The focus ring's suspension is shared
 * state outside this component, which is why OnDisable hands it back.
 */
#include "frontend/BackKey.h"

#include "host/WipeQuestion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/WindowAway.h"
#include "platform/data/Fields.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Widgets.h"

void BackStep::describeFields(engine::Fields<BackStep>& f) {
  f.add("panel", &BackStep::panel).add("button", &BackStep::button);
}

void BackKey::describeFields(engine::Fields<BackKey>& f) {
  f.add("steps", &BackKey::steps).add("blockers", &BackKey::blockers).add("fallback", &BackKey::fallback);
  f.add("awayPresses", &BackKey::awayPresses).add("startPresses", &BackKey::startPresses);
  f.add("padFallback", &BackKey::padFallback).add("keysDriveOutsidePanels", &BackKey::keysDriveOutsidePanels);
}

// Has to run every frame, before Update can return early: it also records the away count, so a
// loss seen while a blocker is up is used up and does not fire later. A key in the same frame wins
// over the loss, which is then dropped.
BackKey::Press BackKey::pressed() {
  using engine::Input;
  using engine::Key;
  // Away since the last frame: the count moved (the first frame only notes it).
  std::uint64_t away = engine::WindowAway::count();
  bool wentAway = awaySeenSet_ && away != awaySeen_;
  awaySeen_ = away;
  awaySeenSet_ = true;
  if (Input::GetKeyDown(Key::Escape) || (startPresses && Input::GetKeyDown(Key::GamepadStart))) return Press::Key;
  if (Input::GetKeyDown(Key::GamepadB)) return Press::PadB;
  if (wentAway && awayPresses) return Press::Away;
  return Press::None;
}

bool BackKey::anyPanelOpen() const {
  for (const auto& blocker : blockers)
    if (blocker && blocker->activeInHierarchy()) return true;
  for (const BackStep& step : steps)
    if (step.panel && step.panel->activeInHierarchy()) return true;
  return false;
}

void BackKey::OnDisable() {
  // Without this the focus ring would stay suspended after the component that suspended it has
  // stopped updating.
  if (keysDriveOutsidePanels) engine::FocusNavigation::setSuspended(false);
}

void BackKey::Update() {
  if (keysDriveOutsidePanels) engine::FocusNavigation::setSuspended(!anyPanelOpen());
  Press press = pressed();
  if (press == Press::None || WipeQuestion::isOpen()) return;
  for (auto& blocker : blockers)
    if (blocker && blocker->activeInHierarchy()) return;
  for (BackStep& step : steps) {
    if (!step.panel || !step.panel->activeInHierarchy()) continue;
    // Away with a panel already open: it stays as it is (the clock is stopped there).
    if (press == Press::Away) return;
    // An open panel without a button still ends the search, so the fallback behind it is not
    // pressed.
    if (engine::Button* b = step.button.get()) b->click();
    return;
  }
  if (press == Press::PadB && !padFallback) return;
  if (engine::Button* b = fallback.get()) b->click();
}
