#pragma once
// Esc on a desktop keyboard (B on a game pad) goes back one screen: it presses the button that
// closes the topmost open panel of the list, or, with none open, the scene's
// back button. While a blocker is up (a loading screen, a level's end panel)
// or the wipe question asks, the key does nothing. Pressing the authored
// buttons keeps Esc and the on-screen buttons doing exactly the same thing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

struct BackStep {
  engine::Handle<engine::GameObject> panel;  // while it is shown...
  engine::Handle<engine::Button> button;     // ...Esc presses this

  static void describeFields(engine::Fields<BackStep>& f);
};

class BackKey : public engine::Component {
 public:
  std::vector<BackStep> steps;  // checked first to last
  std::vector<engine::Handle<engine::GameObject>> blockers;
  engine::Handle<engine::Button> fallback;

  void Update() override;
  static void describeFields(engine::Fields<BackKey>& f);
};
