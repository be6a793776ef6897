#pragma once
// The win panel's sum: how the coins of a win are made, "(level bonus + time
// bonus) × multiplier", and the total, which counts up from 0 over
// `countSeconds` of real time (the level stops game time once it is decided).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class Text;
}

class CoinSum : public engine::Component {
 public:
  engine::Handle<engine::Text> formula;  // "(30 + 100) × 6 ="
  engine::Handle<engine::Text> total;    // the count-up
  float countSeconds = 1.2f;

  void show(int levelBonus, int timeBonus, int multiplier, int sum);
  // The double-coins video paid again: the total counts on to `sum`.
  void doubled(int sum);
  void Update() override;

  int shownTotal() const { return shown_; }
  static void describeFields(engine::Fields<CoinSum>& f);

 private:
  void countTo(int sum);

  std::string base_;
  int from_ = 0, to_ = 0, shown_ = 0;
  float elapsed_ = 0;
};
