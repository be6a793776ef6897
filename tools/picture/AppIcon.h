#pragma once
// The program's icon for desktop menus: the logo's parking sign alone, square.
#include "Canvas.h"
#include "Menu.h"
#include "Palette.h"
#include "StrokeFont.h"

namespace pic {

inline Canvas appIcon() {
  using namespace palette;
  Canvas c(256, 256);
  const Box square{8, 6, 248, 246};
  const Shape sign = roundedRect(square, 48);
  c.shadow(sign, {0, 4}, 4, withAlpha(black, 0.4f));
  c.fill(sign, vertical(square.y0, square.y1, Stops{{0, blueLight}, {0.5f, blue}, {1, blueDeep}}));
  c.fill(outline(roundedRect(square.grown(-15), 35), 8), white);
  const Shape letterP = textShape("P", {128, 92}, {96, 35, 0});
  c.fill(moved(letterP, {0, 4}), withAlpha(blueDeep, 0.6f));
  c.fill(letterP, white);
  carSilhouette(c, {53, 216}, amber, blueDeep, asphaltDeep);
  return c;
}

// The sizes a desktop's icon theme asks for (hicolor/<size>x<size>/apps).
template <int size>
Canvas appIconSized() {
  return size == 256 ? appIcon() : appIcon().resized(size, size);
}

}  // namespace pic
