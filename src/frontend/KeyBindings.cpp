/*
 * Lets a player give a driving action a new key. A row's Listen passes its action to the panel
 * above it, which suspends the focus ring, shows the prompt and polls the keys from the next frame
 * on. Binding, cancelling, resetting and disabling all leave that state through stop(), and the
 * rows' texts are then read afresh from DriveKeys where the bindings may have changed.
 */
#include "frontend/KeyBindings.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Invoke.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Widgets.h"

using engine::DriveAction;
using engine::DriveKeys;
using engine::Input;
using engine::Key;

// --- KeyBindingRow ----------------------------------------------------------

void KeyBindingRow::describeFields(engine::Fields<KeyBindingRow>& f) {
  f.add("action", &KeyBindingRow::action).add("label", &KeyBindingRow::label);
}

const engine::InvokeTable* KeyBindingRow::invokeTable() const {
  static const auto table = engine::InvokeTable::of<KeyBindingRow>({{"Listen", &KeyBindingRow::Listen}});
  return &table;
}

void KeyBindingRow::Awake() {
  // An authored label wins; only an empty handle is filled from the children.
  if (!label)
    label = engine::childText(transform());
  if (!driveAction()) engine::Log::error("KeyBindingRow on '" + gameObject().name() + "' names no driving action: '" + action + "'");
}

// Looks the action's name up among those DriveKeys knows. An unknown name gives none, and then
// show() and Listen() do nothing.
std::optional<DriveAction> KeyBindingRow::driveAction() const {
  for (int a = 0; a < engine::kDriveActionCount; ++a)
    if (DriveKeys::actionName(DriveAction(a)) == action) return DriveAction(a);
  return std::nullopt;
}

void KeyBindingRow::show() {
  engine::Text* text = label.get();
  if (auto a = driveAction(); text && a) text->text = DriveKeys::describe(*a);
}

void KeyBindingRow::Listen() {
  auto* panel = gameObject().GetComponentInParent<KeyBindingsPanel>();
  if (auto a = driveAction(); panel && a) panel->listen(*a);
}

// --- KeyBindingsPanel -------------------------------------------------------

void KeyBindingsPanel::describeFields(engine::Fields<KeyBindingsPanel>& f) {
  f.add("prompt", &KeyBindingsPanel::prompt);
}

const engine::InvokeTable* KeyBindingsPanel::invokeTable() const {
  static const auto table = engine::InvokeTable::of<KeyBindingsPanel>(
      {{"ResetToDefaults", &KeyBindingsPanel::ResetToDefaults}});
  return &table;
}

void KeyBindingsPanel::listen(DriveAction action) {
  // Saved only when no wait is running. Pressing a second row during a wait would otherwise save
  // the suspension set here, and stop() would never lift it.
  if (!listening_) focusWasSuspended_ = engine::FocusNavigation::suspended();
  listening_ = action;
  // Marks the frame LateUpdate must skip, since the press that chose the row may still read as
  // down in it.
  listenFrame_ = engine::Time::frameCount();
  // The keys go to the binding, not to the menu's focus ring.
  engine::FocusNavigation::setSuspended(true);
  if (engine::GameObject* p = prompt.get()) p->SetActive(true);
}

void KeyBindingsPanel::stop() {
  // Makes a call without a running wait harmless, so OnDisable and ResetToDefaults need not check,
  // and a stale focus state is not restored.
  if (!listening_) return;
  listening_.reset();
  engine::FocusNavigation::setSuspended(focusWasSuspended_);
  if (engine::GameObject* p = prompt.get()) p->SetActive(false);
}

void KeyBindingsPanel::OnDisable() { stop(); }

void KeyBindingsPanel::ResetToDefaults() {
  stop();
  DriveKeys::resetToDefaults();
  showAll();
}

void KeyBindingsPanel::showAll() {
  // Refreshes all rows, not just the bound one, because a binding can take a key from another
  // action.
  for (KeyBindingRow* row : gameObject().GetComponentsInChildren<KeyBindingRow>()) row->show();
}

// After the scene's back key has looked at Esc (and found the prompt up), so
// Esc here cancels the binding and leaves the panel open.
void KeyBindingsPanel::LateUpdate() {
  // A key that pressed the row (Return, Space) is not the one to bind.
  if (!listening_ || engine::Time::frameCount() == listenFrame_) return;
  if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::GamepadB)) {
    stop();
    return;
  }
  for (int k = int(Key::None) + 1; k < int(Key::Count); ++k) {
    // Unbindable keys are passed over and the wait goes on. If several keys go down in one frame,
    // the lowest key value wins.
    if (!Input::GetKeyDown(Key(k)) || !DriveKeys::bindable(Key(k))) continue;
    // Must come before stop(), which empties listening_.
    DriveKeys::bind(*listening_, Key(k));
    stop();
    showAll();
    return;
  }
}
