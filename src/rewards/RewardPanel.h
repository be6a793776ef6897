#pragma once
// A reward panel: shows its close button `delayTime` seconds of real time
// after it is shown. Its buttons are bound to the panel itself, which hands
// the click to the canvas above it with the panel as argument (a scene binding
// carries no object argument).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

class RewardCanvas;

class RewardPanel : public engine::Component {
 public:
  int panelState = 1;
  bool isChangeState = true;
  engine::Handle<engine::GameObject> closeBtn;
  float delayTime = 3.0f;

  void OnEnable() override;
  engine::Routine ShowCloseBtnAni();

  // Bound to the panel's buttons.
  void OnCloseBtnClick();
  void OnGetRewardBtnClick();
  void OnDoubleRewardBtnClick();

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<RewardPanel>& f);

 private:
  RewardCanvas* canvas();
};

// A button that asks the reward controller for a state change, with a panel
// or without; what a screen requests is authored here.
class RewardPanelRequest : public engine::Component {
 public:
  int state = 1;
  bool namesPanel = true;
  std::string panel;

  void Request();

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<RewardPanelRequest>& f);
};
