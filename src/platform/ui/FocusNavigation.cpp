#include "platform/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace engine {
namespace {

bool& suspendedFlag() {
  static bool s = false;
  return s;
}

FocusNavigation::Move keyMove() {
  using M = FocusNavigation::Move;
  auto down = [](Key k) { return Input::GetKeyDown(k); };
  if (down(Key::UpArrow) || down(Key::GamepadDpadUp)) return M::Up;
  if (down(Key::DownArrow) || down(Key::GamepadDpadDown)) return M::Down;
  if (down(Key::LeftArrow) || down(Key::GamepadDpadLeft)) return M::Left;
  if (down(Key::RightArrow) || down(Key::GamepadDpadRight)) return M::Right;
  if (down(Key::Tab)) return Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift) ? M::Previous : M::Next;
  return M::None;
}

// Reading order: rows from the top of the screen (y grows upwards), then left to right.
bool readsBefore(glm::vec2 a, glm::vec2 b) {
  if (std::abs(a.y - b.y) > 1.0f) return a.y > b.y;
  return a.x < b.x;
}

}  // namespace

void FocusNavigation::setSuspended(bool suspended) { suspendedFlag() = suspended; }
bool FocusNavigation::suspended() { return suspendedFlag(); }

Button* FocusNavigation::focused() const { return focus_.get(); }

std::vector<FocusNavigation::Candidate> FocusNavigation::candidates(UiSystem& ui) const {
  std::vector<Candidate> out;
  for (const UiNode& node : ui.lastLayout().nodes()) {
    if (!node.button || !ui.usable(*node.button)) continue;
    Rect r = node.screenBounds();
    if (r.width <= 0 || r.height <= 0) continue;
    glm::vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    auto hit = ui.hitTestLaidOut(centre);
    if (!hit || hit->button != node.button) continue;  // covered by something on top
    out.push_back({node.button, r});
  }
  std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return readsBefore(a.centre(), b.centre()); });
  return out;
}

Button* FocusNavigation::move(UiSystem& ui, Move move) {
  auto all = candidates(ui);
  auto current = std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.button == focus_.get(); });
  const Candidate* next = nullptr;
  if (all.empty()) {
    focus_ = {};
    return nullptr;
  }
  if (current == all.end()) {
    // Nothing focused here yet (or the panel it was on closed): the button the
    // screen marks as where to start (Play on the main menu), else the first
    // in reading order (Yes before No).
    auto marked = std::find_if(all.begin(), all.end(), [](const Candidate& c) { return c.button->focusFirst; });
    next = marked != all.end() ? &*marked : &all.front();
  } else if (move == Move::Next || move == Move::Previous) {
    long i = long(current - all.begin()) + (move == Move::Next ? 1 : -1);
    next = &all[size_t((i + long(all.size())) % long(all.size()))];
  } else if (move != Move::None) {
    const glm::vec2 way = move == Move::Up ? glm::vec2(0, 1) : move == Move::Down ? glm::vec2(0, -1)
                        : move == Move::Left ? glm::vec2(-1, 0) : glm::vec2(1, 0);
    const glm::vec2 from = current->centre();
    float best = std::numeric_limits<float>::max();
    for (const Candidate& c : all) {
      glm::vec2 d = c.centre() - from;
      float along = d.x * way.x + d.y * way.y;
      if (along <= 1.0f) continue;
      // Straight ahead wins over nearer but far to the side.
      float score = along + 2.0f * std::abs(d.x * way.y - d.y * way.x);
      if (score < best) best = score, next = &c;
    }
    if (!next) next = &*current;  // nothing further that way
  } else {
    next = &*current;
  }
  focus_ = Handle<Button>(next->button);
  ringRect_ = next->rect;
  return next->button;
}

void FocusNavigation::update(UiSystem& ui) {
  if (Input::GetMouseButtonDown(0)) shown_ = false;
  if (suspended()) return;
  Move m = keyMove();
  bool press = Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::GamepadA);
  if (m == Move::None && !press && !shown_) return;
  Button* before = focus_.get();
  Button* now = move(ui, m);
  bool wasShown = shown_;
  shown_ = now != nullptr;
  // The first key only shows where the ring is; after that Return presses.
  if (press && now && wasShown && now == before) now->click();
}

}  // namespace engine
