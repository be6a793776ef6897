#pragma once
// On the win panel's Next button: there is no next level after the last
// playable one, so the button hides itself whenever it is shown there
// (pressing it would do nothing).
#include "gameplay/QZ_GameController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class HideOnLastLevel : public engine::Component {
 public:
  void OnEnable() override {
    QZ_GameController* level = QZ_GameController::instance.get();
    if (level && level->currentLevel >= level->PlayableLevels) gameObject().SetActive(false);
  }
};
