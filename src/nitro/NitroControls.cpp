/*
 * Connects the player to the nitro boost at both ends: one component turns input into the car's
 * usingNitro flag, which the boost reads in its physics step, and the other copies the tank level
 * to an image.
 */
#include "nitro/NitroControls.h"

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriveControls.h"
#include "nitro/NitroVell.h"

void NitroControl::describeFields(engine::Fields<NitroControl>&) {}

void NitroControl::Update() {
  auto* nitro = GetComponent<NitroVell>();
  if (!nitro) return;
  bool held = engine::combine(engine::keyboardDriveInput(), engine::TouchDriveInput::current()).boost;
  if (auto* car = GetComponent<engine::CarController>()) held = held || car->input().boost;
  // Written every frame, so letting go ends the request and a value set elsewhere does not last.
  nitro->usingNitro = held;
}

void NitroGauge::describeFields(engine::Fields<NitroGauge>& f) { f.add("fill", &NitroGauge::fill); }

void NitroGauge::LateUpdate() {
  NitroVell* nitro = car_.get();
  // A destroyed or disabled car is dropped and searched for again each frame until one turns up.
  if (!nitro || !nitro->isActiveAndEnabled()) {
    nitro = nullptr;
    car_.reset();
    // The level switches the player's car on after the HUD wakes.
    for (engine::GameObject* player : engine::GameObject::FindGameObjectsWithTag("Player"))
      if (auto* found = player->GetComponent<NitroVell>()) {
        nitro = found;
        car_ = found;
        break;
      }
  }
  engine::Image* image = fill.get();
  if (!image) image = GetComponent<engine::Image>();
  // Without a car the gauge shows empty.
  if (image) image->setFillAmount(nitro ? nitro->nitroCapacity : 0.0f);
}
