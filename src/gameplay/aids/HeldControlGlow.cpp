#include "gameplay/aids/HeldControlGlow.h"

#include "gameplay/QZ_GameController.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriveControls.h"

void HeldControlGlow::Start() {
  lamps_.clear();
  for (engine::DriveButton* b : gameObject().GetComponentsInChildren<engine::DriveButton>(true)) {
    auto* image = b->gameObject().GetComponent<engine::Image>();
    if (!image) continue;
    lamps_.push_back({engine::Handle<engine::DriveButton>(b), image, image->color, b->transform().localScale(), false});
  }
}

bool HeldControlGlow::wanted(const std::string& action, const engine::DriveInput& in) {
  constexpr float kHeld = 0.1f;  // a stick at the edge of its dead zone is not a press
  if (action == "left") return in.steer < -kHeld;
  if (action == "right") return in.steer > kHeld;
  if (action == "gas") return in.throttle > kHeld;
  if (action == "brake") return in.throttle < -kHeld || in.brake > kHeld;
  if (action == "nitro") return in.boost;
  return false;
}

void HeldControlGlow::LateUpdate() {
  // The chosen car's input covers keys, pad and whatever drives it for the
  // player (the autopilot); before a car is handed over, the keys alone.
  QZ_GameController* level = QZ_GameController::instance.get();
  engine::GameObject* car = level ? level->chosenCar() : nullptr;
  auto* drive = car ? car->GetComponent<engine::CarController>() : nullptr;
  engine::DriveInput keys = drive ? drive->heldInput() : engine::keyboardDriveInput();
  for (Lamp& lamp : lamps_) {
    engine::DriveButton* b = lamp.button.get();
    if (!b) continue;
    bool lit = b->held() || wanted(b->action, keys);
    if (lit == lamp.lit) continue;
    lamp.lit = lit;
    lamp.image->color = lit ? litColor : lamp.restColor;
    b->transform().setLocalScale(lit ? lamp.restScale * litScale : lamp.restScale);
  }
}

void HeldControlGlow::describeFields(engine::Fields<HeldControlGlow>& f) {
  f.add("litColor", &HeldControlGlow::litColor).add("litScale", &HeldControlGlow::litScale);
}
