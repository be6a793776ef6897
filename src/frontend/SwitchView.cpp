/*
 * Polls one of two switches each frame and shows the matching object.
 */
#include "frontend/SwitchView.h"

#include "gameplay/GameManager.h"
#include "gameplay/ObjectUtil.h"
#include "persistence/SaveData.h"
#include "platform/data/Fields.h"

void SwitchView::describeFields(engine::Fields<SwitchView>& f) {
  f.add("state", &SwitchView::state).add("whenOn", &SwitchView::whenOn).add("whenOff", &SwitchView::whenOff);
}

// Exactly one side is asked to show; any state other than Sound reads the steering flag.
void SwitchView::Update() {
  bool on = state == SwitchState::Sound ? SaveData::Instance().IsSoundOn : GameManager::Instance().steeringControl;
  setActiveIfSet(whenOn, on);
  setActiveIfSet(whenOff, !on);
}
