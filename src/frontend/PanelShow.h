#pragma once
// Shows and hides the object it sits on, for buttons that open and close a
// panel of their own (bound to Show and Hide).
#include "platform/core/Component.h"

class PanelShow : public engine::Component {
 public:
  void Show();
  void Hide();
  const engine::InvokeTable* invokeTable() const override;
};
