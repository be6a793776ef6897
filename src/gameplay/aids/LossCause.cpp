#include "gameplay/aids/LossCause.h"

#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"

namespace loss_cause {
namespace {
LossCause& storedCause() {
  static LossCause cause = LossCause::None;
  return cause;
}
}  // namespace

void report(LossCause cause) {
  if (!GameManager::Instance().isLoose()) storedCause() = cause;
}

LossCause ofZone(const engine::GameObject& zone) {
  // The level files give a water zone its surface as a child named "Water".
  return zone.transform().Find("Water") ? LossCause::Water : LossCause::FailZone;
}

LossCause current() { return storedCause(); }
void clear() { storedCause() = LossCause::None; }

const char* textKey(LossCause cause) {
  switch (cause) {
    case LossCause::TimeUp: return "hud.loss_time_up";
    case LossCause::FailZone: return "hud.loss_fail_zone";
    case LossCause::Water: return "hud.loss_water";
    default: return "hud.loss_other";
  }
}

}  // namespace loss_cause
