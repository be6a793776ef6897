/*
 * Lets a binding switch one referenced object on or off by method name, with both entries of the
 * invoke table ending in set.
 */
#pragma once
// Shows and hides a panel from a button binding (pause menu, exit question).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

class PanelToggle : public engine::Component {
 public:
  engine::Handle<engine::GameObject> panel;

  void Show() { set(true); }
  void Hide() { set(false); }

  const engine::InvokeTable* invokeTable() const override {
    // Built on the first call and shared by all instances; being static, it outlives the returned
    // pointer's use.
    static const auto table =
        engine::InvokeTable::of<PanelToggle>({{"Show", &PanelToggle::Show}, {"Hide", &PanelToggle::Hide}});
    return &table;
  }

  static void describeFields(engine::Fields<PanelToggle>& f);

 private:
  void set(bool shown) {
    // With an empty handle, Show and Hide do nothing.
    if (engine::GameObject* g = panel.get()) g->SetActive(shown);
  }
};
