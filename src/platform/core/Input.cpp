/*
 * Turns backend events, which may arrive at any point between two frames, into state that holds
 * still for a frame. The key, button and touch setters only record what was reported; beginFrame
 * shifts the current keys and buttons to the previous ones and builds new ones, so the Down and Up
 * queries just compare two frames. Mouse position and pad axes skip that step and change at once.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kKeyCount = int(Key::Count);
constexpr int kButtons = 3;

struct InputState {
  // "pending" collects what the backend reported; "now"/"before" are frames.
  std::array<bool, kKeyCount> pendingKeys{}, keys{}, previousKeys{};
  std::array<bool, kKeyCount> pressedSinceFrame{};  // a tap shorter than a frame still counts
  std::array<bool, kButtons> pendingButtons{}, buttons{}, previousButtons{};
  std::array<bool, kButtons> clickedSinceFrame{};
  glm::vec2 mouse{0};
  std::array<float, int(PadAxis::Count)> padAxes{};
  // wasDown is the value of down at the last beginFrame; it tells a new finger from a held one.
  struct Finger { int id; glm::vec2 position; bool down; bool wasDown; };
  std::vector<Finger> fingers;
  std::vector<Touch> touches;
};

InputState& state() {
  static InputState s;
  return s;
}

}  // namespace

bool Input::GetKey(Key key) { return state().keys[int(key)]; }
bool Input::GetKeyDown(Key key) {
  auto& s = state();
  return s.keys[int(key)] && !s.previousKeys[int(key)];
}
bool Input::GetKeyUp(Key key) {
  auto& s = state();
  return !s.keys[int(key)] && s.previousKeys[int(key)];
}

glm::vec2 Input::mousePosition() { return state().mouse; }
// The range check comes first, so an unknown button reads as false instead of indexing outside the
// array.
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && state().buttons[b]; }
bool Input::GetMouseButtonDown(int b) {
  return b >= 0 && b < kButtons && state().buttons[b] && !state().previousButtons[b];
}
bool Input::GetMouseButtonUp(int b) {
  return b >= 0 && b < kButtons && !state().buttons[b] && state().previousButtons[b];
}
const std::vector<Touch>& Input::touches() { return state().touches; }

void Input::setKey(Key key, bool down) {
  auto& s = state();
  s.pendingKeys[int(key)] = down;
  if (down) s.pressedSinceFrame[int(key)] = true;
}

void Input::setMouseButton(int b, bool down) {
  if (b < 0 || b >= kButtons) return;
  state().pendingButtons[b] = down;
  if (down) state().clickedSinceFrame[b] = true;
}

void Input::setMousePosition(glm::vec2 p) { state().mouse = p; }

float Input::GetPadAxis(PadAxis axis) { return axis < PadAxis::Count ? state().padAxes[int(axis)] : 0.0f; }

void Input::setPadAxis(PadAxis axis, float value) {
  if (axis >= PadAxis::Count) return;
  bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  // NaN from a broken driver reads as rest, not as a stuck control.
  if (!(value == value)) value = 0.0f;
  // Triggers have no negative half: -0.2 becomes 0 for LeftTrigger but stays -0.2 for LeftX.
  state().padAxes[int(axis)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void Input::releasePadAxes() { state().padAxes.fill(0.0f); }

void Input::setTouch(int id, glm::vec2 p, bool down) {
  auto& f = state().fingers;
  auto it = std::find_if(f.begin(), f.end(), [&](auto& x) { return x.id == id; });
  if (it == f.end()) {
    // A lift for a finger that is not tracked creates no entry.
    if (!down) return;
    f.push_back({id, p, true, false});
  } else {
    it->position = p;
    it->down = down;
  }
}

void Input::beginFrame() {
  auto& s = state();
  // Must come before keys is rebuilt; otherwise both frames would match and GetKeyDown and
  // GetKeyUp would stay false.
  s.previousKeys = s.keys;
  for (int i = 0; i < kKeyCount; ++i) {
    // A key pressed and released between two frames is down for one frame.
    s.keys[i] = s.pendingKeys[i] || s.pressedSinceFrame[i];
    s.pressedSinceFrame[i] = false;
  }
  s.previousButtons = s.buttons;
  for (int i = 0; i < kButtons; ++i) {
    s.buttons[i] = s.pendingButtons[i] || s.clickedSinceFrame[i];
    s.clickedSinceFrame[i] = false;
  }
  s.touches.clear();
  for (auto& f : s.fingers) {
    TouchPhase phase = !f.down ? TouchPhase::Ended : (f.wasDown ? TouchPhase::Moved : TouchPhase::Began);
    s.touches.push_back({f.id, f.position, phase});
    f.wasDown = f.down;
  }
  // Lifted fingers are removed only after the loop has reported them, so Ended shows for one
  // frame.
  std::erase_if(s.fingers, [](auto& f) { return !f.down; });
}

// The previous frame is cleared too, so a key held at this point gives no GetKeyUp.
void Input::reset() { state() = InputState{}; }

}  // namespace engine
