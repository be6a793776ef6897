#pragma once
// SDL scancodes (physical key positions, so WASD stays WASD on any layout) to
// the game's keys.
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include "platform/core/Input.h"

namespace engine {
Key keyFromScancode(SDL_Scancode code);
Key keyFromPadButton(SDL_GameControllerButton button);
// SDL's pad axis to the game's, and its raw value (-32768..32767) to the
// game's range; false for an axis the game does not use.
bool padAxisFromSdl(SDL_GameControllerAxis axis, Sint16 raw, PadAxis& axisOut, float& valueOut);
}
