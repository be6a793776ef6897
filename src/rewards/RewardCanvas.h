#pragma once
// One of the reward controller's canvases: its panels, named by their
// objects' names, and the shared backdrop "RewardPanel" shown behind them.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

class RewardPanel;

class RewardCanvas : public engine::Component {
 public:
  // An empty list counts as not authored.
  std::vector<engine::Handle<engine::GameObject>> rewardPanels;

  void Start() override;

  void ShowThisRewardPanel(const std::string& rewardPanel);
  void OnCloseBtnClick(RewardPanel& panel);
  void OnGetRewardBtnClick(RewardPanel& panel);
  void OnDoubleRewardBtnClick(RewardPanel& panel);

  // The pop-in, in real time so it also runs while the game is paused.
  engine::Routine ShowThisPanelAni(engine::Handle<engine::GameObject> panel);

  static void describeFields(engine::Fields<RewardCanvas>& f);

 private:
  void rewardVideo(RewardPanel& panel, const char* firstLine);

  engine::Handle<engine::GameObject> rewardPanel;  // the backdrop child "RewardPanel"
};
