/*
 * Rebuilds the pointer list once a frame from raw input, tests each pointer against the UI as last
 * laid out, and turns a press and release on one usable button into a click. The button pressed on
 * is carried from frame to frame by pointer id. Hover and pressed flags are set last, from the
 * finished list. The layout has to be current before update runs, since nothing here lays out
 * again.
 */
#include "platform/ui/UiPointers.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace engine {

std::vector<PointerRouter::Raw> PointerRouter::readInput() const {
  std::vector<Raw> raw;
  const auto& touches = Input::touches();
  if (touches.empty()) {
    raw.push_back({Pointer::kMouseId, Input::mousePosition(), Input::GetMouseButton(0), Input::GetMouseButtonDown(0),
                   Input::GetMouseButtonUp(0)});
    return raw;
  }
  for (const Touch& t : touches) {
    bool known = std::any_of(pointers_.begin(), pointers_.end(),
                             [&](const Pointer& p) { return p.id == t.fingerId && p.down; });
    bool ended = t.phase == TouchPhase::Ended;
    // A finger that went down and up between two frames arrives as Ended
    // only: it is still a tap.
    bool began = t.phase == TouchPhase::Began || (ended && !known);
    raw.push_back({t.fingerId, t.position, !ended, began, ended});
  }
  return raw;
}

void PointerRouter::update(UiSystem& ui) {
  std::vector<Raw> raw = readInput();
  std::vector<Pointer> next;
  next.reserve(raw.size());
  for (const Raw& r : raw) {
    Pointer p;
    auto previous = std::find_if(pointers_.begin(), pointers_.end(),
                                 [&](const Pointer& q) { return q.id == r.id && !q.ended; });
    // Carries the pressed button over while the same id goes on; a new press starts from a blank
    // pointer.
    if (previous != pointers_.end() && !r.began) p = *previous;
    p.id = r.id;
    p.position = r.position;
    p.down = r.down;
    p.began = r.began;
    p.ended = r.ended;

    std::optional<UiHit> hit = ui.hitTestLaidOut(r.position);
    p.over = hit ? Handle<GameObject>(hit->object) : Handle<GameObject>();
    Button* hitButton = hit ? hit->button : nullptr;
    p.overButton = hitButton ? Handle<Button>(hitButton) : Handle<Button>();
    // Handled before the release because a quick tap has both flags in one frame: the button is
    // stored here and clicked just below. A press on an unusable button stores nothing, so its
    // release cannot click.
    if (r.began) p.pressedButton = hitButton && ui.usable(*hitButton) ? Handle<Button>(hitButton) : Handle<Button>();
    if (r.ended) {
      Button* pressed = p.pressedButton.get();
      p.pressedButton.reset();
      if (pressed && pressed == hitButton && ui.usable(*pressed))
        World::safeCall(*pressed, "onClick", [pressed] { pressed->click(); });
    }
    next.push_back(p);
  }
  // Pointers that vanished without a release (a cancelled touch) click nothing.
  pointers_ = std::move(next);
  updateLooks();
}

void PointerRouter::updateLooks() {
  // Clears last frame's flags first, so a button the pointer has left loses its look; a handle
  // that yields null is skipped.
  for (auto& b : flagged_)
    if (Button* button = b.get()) button->hovered = button->pressed = false;
  flagged_.clear();
  for (const Pointer& p : pointers_) {
    Button* button = p.overButton.get();
    // A touch hovers only while it presses; the mouse hovers freely.
    if (!button || (!p.down && p.id != Pointer::kMouseId)) continue;
    button->hovered = true;
    if (p.down && p.pressedButton == button) button->pressed = true;
    flagged_.push_back(button);
  }
}

}  // namespace engine
