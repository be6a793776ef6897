#pragma once
// Stacks the shown children of its object from its top edge down, `spacing`
// canvas units apart, each at its own height. The channel buttons of the
// main menu decide at start whether they show (ButtonMgr): stacked, the
// ones a channel hides leave no holes between the ones it shows. Follows the
// children's shown state every frame; moves them only when it changes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldsFwd.h"

class ButtonColumn : public engine::Component {
 public:
  float spacing = 12.0f;

  void LateUpdate() override;
  static void describeFields(engine::Fields<ButtonColumn>& f);

 private:
  std::vector<bool> shown_;  // which children were shown when last stacked
  bool stacked_ = false;
};
