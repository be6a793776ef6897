/*
 * Shows a panel by name over a shared backdrop and closes it on a button press. Start hides the
 * backdrop and the panels; ShowThisRewardPanel hides the others and starts the pop-in. The close
 * and reward buttons all pass through OnCloseBtnClick, which informs the host, and the reward ones
 * then ask it for a video.
 */
#include "rewards/RewardCanvas.h"

#include <glm/vec3.hpp>

#include "host/Constant.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "rewards/RewardController.h"
#include "rewards/RewardPanel.h"

void RewardCanvas::describeFields(engine::Fields<RewardCanvas>& f) { f.add("rewardPanels", &RewardCanvas::rewardPanels); }

void RewardCanvas::Start() {
  if (engine::Transform* backdrop = transform().Find("RewardPanel")) {
    rewardPanel = backdrop->gameObject().handle();
    rewardPanel->SetActive(false);
  } else {
    engine::Log::error("未找到指定对象，无法初始化");
  }
  if (rewardPanels.empty()) {
    engine::Log::error("未找到指定对象，无法初始化");
    return;
  }
  for (auto& p : rewardPanels)
    if (p) p->SetActive(false);
}

void RewardCanvas::ShowThisRewardPanel(const std::string& name) {
  if (rewardPanels.empty()) {
    engine::Log::error("未找到指定对象，请添加后再试");
    return;
  }
  for (auto& p : rewardPanels) {
    if (!p) continue;
    if (p->name() == name) StartCoroutine(ShowThisPanelAni(p));
    else p->SetActive(false);
  }
}

engine::Routine RewardCanvas::ShowThisPanelAni(engine::Handle<engine::GameObject> panel) {
  if (rewardPanel) rewardPanel->SetActive(true);
  if (!RewardFlags::current().isShowAni) {
    panel->SetActive(true);
    co_return;
  }
  engine::Transform& t = panel->transform();
  // Shrunk before it is activated, so the panel does not flash at full size.
  t.setLocalScale({0.1f, 0.1f, 1.0f});
  panel->SetActive(true);
  // From 0.1, 15 steps of 0.075 reach about 1.225; the second loop then takes 5 steps of 0.05 down
  // to about 0.975.
  while (panel && t.localScale().x < 1.2f) {
    co_await engine::WaitForSecondsRealtime(0.01f);
    // The panel may be destroyed during the wait, and t refers to its transform, so the handle is
    // tested before t is used again.
    if (!panel) co_return;
    t.setLocalScale(t.localScale() + glm::vec3(0.075f, 0.075f, 0.0f));
  }
  while (panel && t.localScale().x > 1.0f) {
    co_await engine::WaitForSecondsRealtime(0.01f);
    if (!panel) co_return;
    t.setLocalScale(t.localScale() - glm::vec3(0.05f, 0.05f, 0.0f));
  }
}

void RewardCanvas::OnCloseBtnClick(RewardPanel& panel) {
  // The panel and backdrop are hidden first, so they close even without a host.
  panel.gameObject().SetActive(false);
  if (rewardPanel) rewardPanel->SetActive(false);
  if (!Constant::instance) {
    engine::Log::error("RewardCanvas: no host bridge is registered");
    return;
  }
  if (panel.isChangeState) Constant::instance->changeState(panel.panelState);
  Constant::instance->closeNativeIcon();
}

void RewardCanvas::rewardVideo(RewardPanel& panel, const char* firstLine) {
  OnCloseBtnClick(panel);
  // OnCloseBtnClick has already logged the missing host.
  if (!Constant::instance) return;
  const int state = panel.panelState;  // the callback may run long after the panel is gone
  // Copied into a string so the callback owns its text.
  std::string line = firstLine;
  Constant::instance->openVideo([line, state] {
    engine::Log::message(line);
    if (state == 2) engine::Log::message("222");
    else if (state == 1) engine::Log::message("111");
  });
}

void RewardCanvas::OnGetRewardBtnClick(RewardPanel& panel) { rewardVideo(panel, "领取奖励"); }

void RewardCanvas::OnDoubleRewardBtnClick(RewardPanel& panel) { rewardVideo(panel, "领取双倍奖励"); }
