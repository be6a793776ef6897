/*
 * A button press sets isShow and hides the prop; Update then counts game time and, at
 * kHiddenSeconds, shows the prop and clears both for the next press.
 */
#include "rewards/GameReward.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"

void GameReward::describeFields(engine::Fields<GameReward>& f) {
  f.add("btns", &GameReward::btns).add("time", &GameReward::time).add("isShow", &GameReward::isShow).add("RewardProps", &GameReward::RewardProps);
}

void GameReward::Start() {
  for (auto& b : btns)
    if (engine::Button* button = b.get())
      button->onClick.AddListener([this] {
        // time is left alone, so another press does not restart the count.
        isShow = true;
        if (RewardProps) RewardProps->SetActive(false);
      });
}

void GameReward::Update() {
  if (!isShow) return;
  time += engine::Time::deltaTime();
  if (time >= kHiddenSeconds) {
    isShow = false;
    BtnTimeCloss();
    time = 0;
  }
}

void GameReward::BtnTimeCloss() {
  if (RewardProps) RewardProps->SetActive(true);
}
