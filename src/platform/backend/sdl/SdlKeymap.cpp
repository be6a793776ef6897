/*
 * Three stateless lookups turn SDL keyboard, pad button and pad axis codes into the engine's own
 * enums. Letters, the digits 1 to 9 and F1 to F12 are mapped by their offset within a run, and
 * everything else goes through a switch. An input with no counterpart gives Key::None, or false
 * for an axis.
 */
#include "platform/backend/sdl/SdlKeymap.h"

#include <algorithm>

namespace engine {

Key keyFromScancode(SDL_Scancode code) {
  // SDL_SCANCODE_D is 3 past A, so it becomes int(Key::A) + 3. This holds only while Key lists its
  // letters consecutively in alphabetical order; the digit and F-key runs below depend on the same
  // thing.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Key(int(Key::A) + (code - SDL_SCANCODE_A));
  // SDL orders the digit row 1..9 then 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Key(int(Key::Alpha1) + (code - SDL_SCANCODE_1));
  if (code == SDL_SCANCODE_0) return Key::Alpha0;
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    // Both Enter keys give one Key, so callers cannot tell the keypad's from the main one.
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the phone's back button
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    default: return Key::None;
  }
}

Key keyFromPadButton(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::GamepadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::GamepadB;
    case SDL_CONTROLLER_BUTTON_X: return Key::GamepadX;
    case SDL_CONTROLLER_BUTTON_Y: return Key::GamepadY;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::GamepadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::GamepadRightShoulder;
    case SDL_CONTROLLER_BUTTON_START: return Key::GamepadStart;
    case SDL_CONTROLLER_BUTTON_BACK: return Key::GamepadBack;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::GamepadDpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::GamepadDpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::GamepadDpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::GamepadDpadRight;
    default: return Key::None;
  }
}

bool padAxisFromSdl(SDL_GameControllerAxis axis, Sint16 raw, PadAxis& axisOut, float& valueOut) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: axisOut = PadAxis::LeftX; break;
    case SDL_CONTROLLER_AXIS_LEFTY: axisOut = PadAxis::LeftY; break;
    case SDL_CONTROLLER_AXIS_RIGHTX: axisOut = PadAxis::RightX; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: axisOut = PadAxis::RightY; break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: axisOut = PadAxis::LeftTrigger; break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: axisOut = PadAxis::RightTrigger; break;
    default: return false;
  }
  // -32768 would read a shade past full lock.
  valueOut = std::max(-1.0f, float(raw) / 32767.0f);
  return true;
}

}  // namespace engine
