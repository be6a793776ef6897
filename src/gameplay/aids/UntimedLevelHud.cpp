/*
 * Waits until the controller has a level, then shows either the star meter's parts or the no-clock
 * label, switching them again only when the timer flag changes.
 */
#include "gameplay/aids/UntimedLevelHud.h"

#include "gameplay/QZ_GameController.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"

void UntimedLevelHud::Update() {
  // Read each frame: the controller decides in its Start, which may run after ours.
  QZ_GameController* controller = QZ_GameController::instance.get();
  if (!controller || !controller->level()) return;
  int timed = controller->isTimerEnabled ? 1 : 0;
  // The initial -1 matches neither value, so the first frame with a level applies its state.
  if (timed == shownTimed_) return;
  shownTimed_ = timed;
  for (auto& part : starMeter)
    if (engine::GameObject* g = part.get()) g->SetActive(timed == 1);
  if (engine::GameObject* label = noClockLabel.get()) label->SetActive(timed == 0);
}

void UntimedLevelHud::describeFields(engine::Fields<UntimedLevelHud>& f) {
  f.add("starMeter", &UntimedLevelHud::starMeter).add("noClockLabel", &UntimedLevelHud::noClockLabel);
}
