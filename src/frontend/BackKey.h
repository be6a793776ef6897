#pragma once
// Esc on a desktop keyboard (B on a game pad) goes back one screen: it presses the button that
// closes the topmost open panel of the list, or, with none open, the scene's
// back button. While a blocker is up (a loading screen, a level's end panel)
// or the wipe question asks, the key does nothing. The pad's B does the same;
// a level may also let the pad's Start and the window going away press it.
// Pressing the authored buttons keeps Esc and the on-screen buttons doing
// exactly the same thing.
#include <cstdint>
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
  // A level: the window going away (focus lost, minimised) presses the
  // fallback (the pause button) as a player would, when no panel is open.
  bool awayPresses = false;
  // The pad's Start presses as Esc does (pausing and resuming a level).
  bool startPresses = false;
  // The pad's B goes back through the open panels; with this it presses the
  // fallback too (menus; in a level B is the handbrake).
  bool padFallback = true;
  // A level: the arrows and Space drive the car, so they move the menus'
  // focus ring only while one of the steps' panels or a blocker is open.
  bool keysDriveOutsidePanels = false;

  void Update() override;
  void OnDisable() override;
  static void describeFields(engine::Fields<BackKey>& f);

 private:
  enum class Press { None, Key, PadB, Away };
  Press pressed();
  bool anyPanelOpen() const;
  std::uint64_t awaySeen_ = 0;
  bool awaySeenSet_ = false;
};
