#pragma once
// Touches and the mouse as pointers over the laid-out UI. The mouse counts as
// a pointer only while no touch is present (the left button presses it).
//
// A press picks the topmost raycast target under the pointer and the Button it
// belongs to; the release clicks that button when it lands on the same button
// and the button is still usable. Hover and pressed flags are set on the
// buttons for their looks.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"

namespace engine {

class Button;
class GameObject;
class UiSystem;

struct Pointer {
  static constexpr int kMouseId = -1;

  int id = kMouseId;  // the touch's finger id, or kMouseId
  glm::vec2 position{0.0f};
  bool down = false;   // pressed now
  bool began = false;  // pressed this frame
  bool ended = false;  // released this frame
  Handle<GameObject> over;           // owner of the topmost graphic under it now
  Handle<Button> overButton;         // the button that graphic belongs to, if any
  Handle<Button> pressedButton;      // the usable button it pressed on, if any
};

class PointerRouter {
 public:
  // Reads Input for this frame and clicks what was released on its own button.
  void update(UiSystem& ui);

  // This frame's pointers; those that ended this frame are included once.
  const std::vector<Pointer>& pointers() const { return pointers_; }

 private:
  struct Raw {
    int id;
    glm::vec2 position;
    bool down, began, ended;
  };
  std::vector<Raw> readInput() const;
  void updateLooks();

  std::vector<Pointer> pointers_;
  std::vector<Handle<Button>> flagged_;  // buttons whose hover/press flags were set
};

}  // namespace engine
