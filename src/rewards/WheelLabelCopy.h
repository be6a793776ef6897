#pragma once
// Shows the wheel's label a second time (in the opened wheel as well as on
// the menu's badge): copies the source text into this object's Text.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class Text;
}

class WheelLabelCopy : public engine::Component {
 public:
  engine::Handle<engine::Text> source;

  void LateUpdate() override;
  static void describeFields(engine::Fields<WheelLabelCopy>& f);
};
