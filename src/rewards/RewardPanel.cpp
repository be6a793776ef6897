/*
 * Brings in a reward panel's close button after a delay and passes button clicks to the objects
 * that act on them. Enabling a panel starts a routine that hides the close button, waits, then
 * shows it at once or grows it to full size, as the current RewardFlags say. The click handlers
 * hold no reward logic: they find the RewardCanvas above the panel and hand it the panel. A
 * request component passes its authored state and panel name to the RewardController.
 */
#include "rewards/RewardPanel.h"

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "rewards/RewardCanvas.h"
#include "rewards/RewardController.h"

void RewardPanel::describeFields(engine::Fields<RewardPanel>& f) {
  f.add("panelState", &RewardPanel::panelState)
      .add("isChangeState", &RewardPanel::isChangeState)
      .add("closeBtn", &RewardPanel::closeBtn)
      .add("delayTime", &RewardPanel::delayTime);
}

const engine::InvokeTable* RewardPanel::invokeTable() const {
  static const auto table = engine::InvokeTable::of<RewardPanel>({{"OnCloseBtnClick", &RewardPanel::OnCloseBtnClick},
                                                                  {"OnGetRewardBtnClick", &RewardPanel::OnGetRewardBtnClick},
                                                                  {"OnDoubleRewardBtnClick", &RewardPanel::OnDoubleRewardBtnClick}});
  return &table;
}

void RewardPanel::OnEnable() {
  if (!closeBtn) {
    // An authored closeBtn wins; otherwise the child is looked up once and kept for later enables.
    // With neither, the routine must not start, because it uses the button unchecked.
    engine::Transform* found = transform().Find("CloseBtn");
    if (!found) {
      engine::Log::error("未找到指定对象，请添加后再试");
      return;
    }
    closeBtn = found->gameObject().handle();
  }
  StartCoroutine(ShowCloseBtnAni());
}

engine::Routine RewardPanel::ShowCloseBtnAni() {
  engine::Handle<engine::GameObject> button = closeBtn;
  button->SetActive(false);
  if (RewardFlags::current().isDelayShows) {
    co_await engine::WaitForSecondsRealtime(delayTime);
    if (!button) co_return;
  }
  if (!RewardFlags::current().isShowAni) {
    button->SetActive(true);
    co_return;
  }
  engine::Transform& t = button->transform();
  t.setLocalScale({0.1f, 0.1f, 1.0f});
  button->SetActive(true);
  // Width drives the loop: from 0.1 it gains 0.1 per wait, so about nine steps reach full size.
  while (t.localScale().x < 1.0f) {
    co_await engine::WaitForSecondsRealtime(0.005f);
    // t is a plain reference that dies with the button, so this test must stay ahead of the next
    // scale change.
    if (!button) co_return;
    t.setLocalScale(t.localScale() + glm::vec3(0.1f, 0.1f, 0.0f));
  }
}

RewardCanvas* RewardPanel::canvas() {
  RewardCanvas* c = gameObject().GetComponentInParent<RewardCanvas>();
  if (!c) engine::Log::error("RewardPanel '" + gameObject().name() + "' lies under no RewardCanvas");
  return c;
}

void RewardPanel::OnCloseBtnClick() {
  if (RewardCanvas* c = canvas()) c->OnCloseBtnClick(*this);
}

void RewardPanel::OnGetRewardBtnClick() {
  if (RewardCanvas* c = canvas()) c->OnGetRewardBtnClick(*this);
}

void RewardPanel::OnDoubleRewardBtnClick() {
  if (RewardCanvas* c = canvas()) c->OnDoubleRewardBtnClick(*this);
}

void RewardPanelRequest::describeFields(engine::Fields<RewardPanelRequest>& f) {
  f.add("state", &RewardPanelRequest::state)
      .add("namesPanel", &RewardPanelRequest::namesPanel)
      .add("panel", &RewardPanelRequest::panel);
}

const engine::InvokeTable* RewardPanelRequest::invokeTable() const {
  static const auto table = engine::InvokeTable::of<RewardPanelRequest>({{"Request", &RewardPanelRequest::Request}});
  return &table;
}

void RewardPanelRequest::Request() {
  if (!RewardController::Instance) {
    engine::Log::error("RewardPanelRequest on '" + gameObject().name() + "': no reward controller is registered");
    return;
  }
  // With namesPanel off, the panel text is ignored and no name is sent.
  RewardController::Instance->ChangeThePanelState(state, namesPanel ? std::optional<std::string>(panel) : std::nullopt);
}
