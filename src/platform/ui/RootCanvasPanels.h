#pragma once
// Panels authored inside a small widget (a prefab in a corner slot) that must
// cover the whole screen: when this component wakes it moves each of them,
// shown or hidden, under the top-most canvas of its tree, keeping their own
// layout, so they are laid out against the screen and drawn over the canvas's
// other widgets.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {

class GameObject;

class RootCanvasPanels : public Component {
 public:
  std::vector<Handle<GameObject>> panels;

  void Awake() override;
  static void describeFields(Fields<RootCanvasPanels>& f);
};

}  // namespace engine
