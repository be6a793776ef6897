#pragma once
// Keyboard, mouse and touch state for the current frame. The backend feeds it
// (SDL events windowed; tests call press/release headless); game code reads it.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class Key : std::uint8_t {
  None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, Delete,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // A game pad's buttons, by where they sit (A at the bottom, Y at the top).
  GamepadA, GamepadB, GamepadX, GamepadY, GamepadLeftShoulder, GamepadRightShoulder, GamepadStart, GamepadBack,
  GamepadDpadUp, GamepadDpadDown, GamepadDpadLeft, GamepadDpadRight,
  Count
};

// A game pad's analog controls: the sticks read -1..1 (right and down
// positive, as SDL reports them), the triggers 0..1.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0};  // pixels, origin at the bottom left (as UI layout uses)
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKeyUp(Key key);    // went up this frame

  // The mouse counts as touch 0 where no real touch is present.
  static glm::vec2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static const std::vector<Touch>& touches();
  static int touchCount() { return int(touches().size()); }
  // Where a pad's stick or trigger stands now (0 without a pad).
  static float GetPadAxis(PadAxis axis);

  // Backend side. beginFrame() turns the events gathered since the last frame
  // into this frame's state.
  static void setKey(Key key, bool down);
  static void setMouseButton(int button, bool down);
  static void setMousePosition(glm::vec2 position);
  static void setTouch(int fingerId, glm::vec2 position, bool down);
  // Clamped to the axis's range; takes effect at once (a stick has no "down this frame").
  static void setPadAxis(PadAxis axis, float value);
  static void releasePadAxes();
  static void beginFrame();
  static void reset();

  // Headless tests: a key pressed now reads as down in the next frame.
  static void press(Key key) { setKey(key, true); }
  static void release(Key key) { setKey(key, false); }
};

}  // namespace engine
