/*
 * Most hues come as a light, base and deep step, which the picture code feeds into gradients from
 * lit to shaded side. The colours carry no transparency of their own choosing here; callers add it
 * with withAlpha. Changing a value recolours each picture that uses it.
 */
#pragma once
// The game's colours, shared by every generated picture so they look like one set.
#include "Canvas.h"

namespace pic::palette {

// The asphalt steps run from darkest to lightest.
inline const Color asphaltDeep = rgb(0x1B1E23);
inline const Color asphaltDark = rgb(0x262A31);
inline const Color asphalt = rgb(0x343941);
inline const Color asphaltLight = rgb(0x596069);
inline const Color silver = rgb(0xC9CED6);

inline const Color amberLight = rgb(0xFFD27A);
inline const Color amber = rgb(0xFFA726);
inline const Color amberDeep = rgb(0xE07800);

// Mostly used through withAlpha, as gloss and as shadow.
inline const Color white = rgb(0xFFFFFF);
inline const Color black = rgb(0x000000);

inline const Color blueLight = rgb(0x64AEFF);
inline const Color blue = rgb(0x2F80ED);
inline const Color blueDeep = rgb(0x1A56B8);

inline const Color greenLight = rgb(0x6ADB8A);
inline const Color green = rgb(0x34B75A);
inline const Color greenDeep = rgb(0x1E8540);

inline const Color redLight = rgb(0xFF7F83);
inline const Color red = rgb(0xE5484D);
inline const Color redDeep = rgb(0xAE2429);

inline const Color goldLight = rgb(0xFFE89A);
inline const Color gold = rgb(0xFFC53D);
inline const Color goldDeep = rgb(0xC98300);

inline const Color yellow = rgb(0xF7C824);
inline const Color yellowDeep = rgb(0xD79C00);

}  // namespace pic::palette
