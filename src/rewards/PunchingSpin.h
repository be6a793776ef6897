#pragma once
// A row of tiles: a highlight visits them in order, punching each one's
// scale, and the wheel reports the tile after the last one punched.
#include <vector>

#include "platform/core/Handle.h"
#include "rewards/BaseSpin.h"

namespace engine {
class Transform;
}

class PunchingSpin : public BaseSpin {
 public:
  std::vector<engine::Handle<engine::Transform>> Hexas;

  void MakeASpin() override;
  engine::Routine DoSpin() override;
  int prizeCount() const override { return int(Hexas.size()); }

  static void describeFields(engine::Fields<PunchingSpin>& f);

 private:
  int x = 0;
};
