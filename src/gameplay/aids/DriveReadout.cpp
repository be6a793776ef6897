/*
 * Reads the chosen car's speed after the frame's updates, turns it into a whole number and a gear,
 * and writes the two texts when those differ from what was last shown. With no controller, car or
 * CarController the speed is taken as 0, which reads as standing.
 */
#include "gameplay/aids/DriveReadout.h"

#include <cmath>

#include "gameplay/QZ_GameController.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarController.h"

namespace drive_readout {

// The sign gives the direction: -0.6 is Neutral, -3 is Reverse, and exactly 1 is already Drive.
Gear gearFor(float kmh) {
  if (std::abs(kmh) < kStandingKmh) return Gear::Neutral;
  return kmh > 0 ? Gear::Drive : Gear::Reverse;
}

const char* gearLetter(Gear gear) {
  switch (gear) {
    case Gear::Drive: return "D";
    case Gear::Reverse: return "R";
    default: return "N";
  }
}

// Halves round up after the sign is dropped: -12.5 shows 13, and -0.4 shows 0.
int shownSpeed(float kmh) { return int(std::lround(std::abs(kmh))); }

}  // namespace drive_readout

void DriveReadout::LateUpdate() {
  QZ_GameController* controller = QZ_GameController::instance.get();
  engine::GameObject* car = controller ? controller->chosenCar() : nullptr;
  auto* drive = car ? car->GetComponent<engine::CarController>() : nullptr;
  float kmh = drive ? drive->currentSpeed() : 0.0f;
  int speed = drive_readout::shownSpeed(kmh);
  Gear gear = drive_readout::gearFor(kmh);
  if (shown_ && speed == shownSpeed_ && gear == shownGear_) return;
  shown_ = true;
  // shownSpeed_ starts at -1, which shownSpeed cannot return, so the first pass writes a number.
  if (engine::Text* t = speedText.get(); t && speed != shownSpeed_) t->text = std::to_string(speed);
  if (engine::Text* t = gearText.get(); t && gear != shownGear_) {
    t->text = drive_readout::gearLetter(gear);
    t->color = gear == Gear::Reverse ? reverseColor : gearColor;
  }
  shownSpeed_ = speed;
  shownGear_ = gear;
}

void DriveReadout::describeFields(engine::Fields<DriveReadout>& f) {
  f.add("speedText", &DriveReadout::speedText)
      .add("gearText", &DriveReadout::gearText)
      .add("gearColor", &DriveReadout::gearColor)
      .add("reverseColor", &DriveReadout::reverseColor);
}
