#pragma once
// The HUD's small dial of what the car does: its speed in km/h and the gear
// it is in, D rolling forward, R rolling back, N standing. Texts change only
// when what they say changes, so a steady speed costs nothing to show.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class Text;
}

enum class Gear { Neutral, Drive, Reverse };

namespace drive_readout {
// Below this a car counts as standing, as the bays count it (km/h).
inline constexpr float kStandingKmh = 1.0f;
Gear gearFor(float kmh);
const char* gearLetter(Gear gear);
// Whole km/h, never "-0": the dial shows how fast, the gear which way.
int shownSpeed(float kmh);
}  // namespace drive_readout

class DriveReadout : public engine::Component {
 public:
  engine::Handle<engine::Text> speedText;  // "23"
  engine::Handle<engine::Text> gearText;   // "D", "R" or "N"
  // The reverse gear stands out: a car rolling back is where the bumps happen.
  engine::Color gearColor = engine::Color::rgb255(255, 255, 255);
  engine::Color reverseColor = engine::Color::rgb255(255, 190, 60);

  void LateUpdate() override;

  static void describeFields(engine::Fields<DriveReadout>& f);

 private:
  int shownSpeed_ = -1;
  Gear shownGear_ = Gear::Reverse;
  bool shown_ = false;
};
