#pragma once
// A settings button that turns the motion blur on and off for good (the
// "motionBlur" preference) and says on its label which is in force (off in a
// run started with --no-blur, whatever is stored). It answers the
// Button on its own object; the label is its child "Label" unless set.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class Text;
}  // namespace engine

class MotionBlurSwitch : public engine::Component {
 public:
  engine::Handle<engine::Text> label;
  // Keys of the text table, in the player's language.
  std::string onKey = "hud.blur_on";
  std::string offKey = "hud.blur_off";

  void Awake() override;
  void Start() override { show(); }
  // Bound to the button.
  void Toggle();

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<MotionBlurSwitch>& f);

 private:
  void show();
};
