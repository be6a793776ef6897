#pragma once
// The settings' driving keys: one row a driving action showing its keys; a
// press on the row waits for the next key and binds it (Esc or the pad's B
// cancels). A key another action held moves to this
// one; an action left without a key takes this one's former key.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"
#include "platform/vehicle/DriveKeys.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class KeyBindingsPanel;

// On the row's button; its "Label" child shows the keys.
class KeyBindingRow : public engine::Component {
 public:
  std::string action = "throttle";  // as DriveKeys names them
  engine::Handle<engine::Text> label;

  void Awake() override;
  void Start() override { show(); }
  void show();
  // Bound to the button.
  void Listen();
  std::optional<engine::DriveAction> driveAction() const;

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<KeyBindingRow>& f);
};

// On the panel's box, above the rows. `prompt` shows while a key is awaited;
// the scene's back key lists it as a blocker, so Esc only cancels.
class KeyBindingsPanel : public engine::Component {
 public:
  engine::Handle<engine::GameObject> prompt;

  void listen(engine::DriveAction action);
  bool listening() const { return listening_.has_value(); }
  // Bound to the reset button.
  void ResetToDefaults();

  void OnEnable() override { showAll(); }
  void OnDisable() override;
  void LateUpdate() override;

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<KeyBindingsPanel>& f);

 private:
  void showAll();
  void stop();

  std::optional<engine::DriveAction> listening_;
  std::int64_t listenFrame_ = -1;
  bool focusWasSuspended_ = false;
};
