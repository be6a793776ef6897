#pragma once
// Menus without a mouse: a focus ring on one button, moved by the arrow keys
// or a pad's D-pad to the nearest button that way on screen, Tab and
// Shift+Tab in reading order; Return, Space or the pad's A press it. Going
// back (Esc, the pad's B) is the scene's own business.
//
// Only buttons a click could reach are focusable: usable, and the topmost
// thing at their centre, so an open panel holds the ring inside it without
// knowing it. The ring shows once a key is used and goes when the mouse is.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Button;
class UiSystem;

class FocusNavigation {
 public:
  enum class Move { None, Up, Down, Left, Right, Next, Previous };

  // After the layout and the pointers, once a frame.
  void update(UiSystem& ui);
  // Moves the focus as a key would, and reports where it is.
  Button* move(UiSystem& ui, Move move);
  Button* focused() const;
  // Where the ring goes this frame, in screen pixels; none while it is hidden.
  std::optional<Rect> ring() const { return shown_ && focused() ? std::optional<Rect>(ringRect_) : std::nullopt; }

  // While the game holds the arrows and Space for itself (driving a car),
  // the keys move nothing here.
  static void setSuspended(bool suspended);
  static bool suspended();

 private:
  struct Candidate {
    Button* button;
    Rect rect;
    glm::vec2 centre() const { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }
  };
  std::vector<Candidate> candidates(UiSystem& ui) const;

  Handle<Button> focus_;
  Rect ringRect_;
  bool shown_ = false;
};

}  // namespace engine
