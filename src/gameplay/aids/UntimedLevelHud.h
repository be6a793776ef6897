#pragma once
// A level without a clock has no time to race and no stars to lose: its HUD
// hides the star meter and says there is no time limit where the clock would
// be. Timed levels keep both as authored.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

class UntimedLevelHud : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> starMeter;  // the parts of the meter
  engine::Handle<engine::GameObject> noClockLabel;

  void Update() override;

  static void describeFields(engine::Fields<UntimedLevelHud>& f);

 private:
  int shownTimed_ = -1;  // what was applied: -1 nothing yet, 0 untimed, 1 timed
};
