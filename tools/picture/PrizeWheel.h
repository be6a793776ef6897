#pragma once
// The prize wheel's pictures: the disc with its slices, the pointer, the hub,
// prize pictures (coin piles growing with the prize, a treasure chest for the
// top prize), the shine behind a won prize, a tile for the tile row and the
// gift box of the free-coins offer.
#include <string>
#include <vector>

#include "Canvas.h"
#include "Palette.h"

namespace pic {

// Slice i spans the clockwise angles [i, i + 1] * 360 / slices from the top,
// the part of the disc that the top pointer shows when the wheel reports i.
inline Canvas wheelDisc(int slices) {
  using namespace palette;
  const int size = 512;
  const Vec2 c{256, 256};
  const float rim = 248, face = 226;
  Canvas canvas(size, size);
  canvas.shadow(circle({256, 262}, rim), {0, 0}, 6, withAlpha(black, 0.45f));
  canvas.fill(circle(c, rim), radial(c, rim, Stops{{0.86f, goldDeep}, {0.93f, goldLight}, {1, goldDeep}}));
  const Color faces[][2] = {{redLight, red},     {goldLight, gold},       {blueLight, blue},   {greenLight, green},
                            {redLight, redDeep}, {goldLight, amber},      {blueLight, blueDeep}, {greenLight, greenDeep}};
  const float step = 360.0f / float(slices);
  for (int i = 0; i < slices; ++i) {
    float from = 90 - step * float(i + 1), to = 90 - step * float(i);
    std::vector<Vec2> wedge{c};
    for (Vec2 p : arcPoints(c, face, from, to, 24)) wedge.push_back(p);
    const Color* col = faces[i % 8];
    canvas.fill(polygon(wedge), radial(c, face, Stops{{0, lighter(col[0], 0.35f)}, {0.55f, col[0]}, {1, col[1]}}));
  }
  // Gold dividers and studs on the rim, one per boundary.
  for (int i = 0; i < slices; ++i) {
    float deg = 90 - step * float(i);
    canvas.fill(line(c, onCircle(c, face, deg), 5), goldLight);
    canvas.fill(circle(onCircle(c, (rim + face) / 2, deg), 7), radial(onCircle(c, (rim + face) / 2, deg) - Vec2{2, 2}, 8, white, goldLight));
  }
  canvas.fill(ring(c, face, 5), goldDeep);
  // A soft highlight over the top half.
  canvas.fill(intersect(circle(c, face - 4), circle({256, 150}, 230)), withAlpha(white, 0.12f));
  return canvas;
}

inline Canvas wheelHub() {
  using namespace palette;
  Canvas c(128, 128);
  const Vec2 centre{64, 64};
  c.shadow(circle(centre, 54), {0, 3}, 4, withAlpha(black, 0.45f));
  c.fill(circle(centre, 54), linear({20, 10}, {108, 118}, goldLight, goldDeep));
  c.fill(circle(centre, 44), radial({52, 50}, 52, Stops{{0, lighter(red, 0.3f)}, {0.6f, red}, {1, redDeep}}));
  c.fill(grown(polygon(starPoints(centre, 26, 12)), 1.5f), linear({40, 36}, {88, 86}, goldLight, gold));
  return c;
}

// Points down at the disc from above it.
inline Canvas wheelPointer() {
  using namespace palette;
  Canvas c(96, 128);
  const std::vector<Vec2> arrow{{14, 30}, {82, 30}, {48, 122}};
  c.shadow(polygon(arrow), {0, 3}, 4, withAlpha(black, 0.45f));
  c.fill(grown(polygon(arrow), 3), goldDeep);
  c.fill(polygon(arrow), linear({14, 30}, {82, 122}, redLight, redDeep));
  c.fill(circle({48, 34}, 26), linear({22, 8}, {74, 60}, goldLight, goldDeep));
  c.fill(circle({48, 34}, 16), radial({44, 30}, 18, lighter(red, 0.3f), redDeep));
  return c;
}

inline void coinAt(Canvas& c, Vec2 centre, float r) {
  using namespace palette;
  c.fill(circle(centre + Vec2{0, r * 0.12f}, r), darker(goldDeep, 0.2f));
  c.fill(circle(centre, r), linear(centre - Vec2{r, r}, centre + Vec2{r, r}, goldLight, goldDeep));
  c.fill(circle(centre, r * 0.78f), linear(centre - Vec2{r, r}, centre + Vec2{r, r}, goldDeep, goldLight));
  c.fill(grown(polygon(starPoints(centre, r * 0.42f, r * 0.2f)), 1), gold);
}

// `count` coins in a pile, the bigger prizes piling higher.
inline Canvas coinPile(int count) {
  Canvas c(128, 128);
  const Vec2 spots[] = {{64, 78}, {40, 86}, {88, 86}, {52, 58}, {76, 58}, {64, 40}};
  for (int i = count - 1; i >= 0; --i) coinAt(c, spots[i], i == 0 ? 30 : 26);
  return c;
}

inline Canvas treasureChest() {
  using namespace palette;
  Canvas c(128, 128);
  const Color wood = rgb(0x8B4A23), woodDeep = rgb(0x5A2B10);
  c.shadow(roundedRect({14, 52, 114, 116}, 8), {0, 3}, 4, withAlpha(black, 0.4f));
  for (int i = 0; i < 4; ++i) coinAt(c, {34.0f + 20.0f * float(i), 48}, 15);
  c.fill(roundedRect({14, 56, 114, 116}, 8), vertical(56, 116, wood, woodDeep));
  c.fill(roundedRect({10, 30, 118, 60}, 10), vertical(30, 60, lighter(wood, 0.15f), wood));
  c.fill(roundedRect({10, 54, 118, 64}, 3), goldDeep);
  c.fill(roundedRect({52, 50, 76, 80}, 4), linear({52, 50}, {76, 80}, goldLight, goldDeep));
  c.fill(circle({64, 64}, 4), woodDeep);
  return c;
}

// Rays behind a won prize.
inline Canvas prizeShine() {
  using namespace palette;
  Canvas c(256, 256);
  const Vec2 centre{128, 128};
  for (int i = 0; i < 12; ++i) {
    float a = 30.0f * float(i);
    c.fill(polygon({centre, onCircle(centre, 126, a - 7), onCircle(centre, 126, a + 7)}),
           radial(centre, 126, withAlpha(goldLight, 0.8f), withAlpha(goldLight, 0)));
  }
  c.fill(circle(centre, 70), radial(centre, 70, withAlpha(white, 0.7f), withAlpha(goldLight, 0)));
  return c;
}

inline Canvas hexTile() {
  using namespace palette;
  Canvas c(128, 128);
  std::vector<Vec2> hex;
  for (int i = 0; i < 6; ++i) hex.push_back(onCircle({64, 64}, 58, 30.0f + 60.0f * float(i)));
  c.shadow(polygon(hex), {0, 3}, 3, withAlpha(black, 0.4f));
  c.fill(grown(polygon(hex), 2), goldDeep);
  c.fill(polygon(hex), linear({10, 10}, {118, 118}, blueLight, blueDeep));
  std::vector<Vec2> inner;
  for (Vec2 p : hex) inner.push_back(Vec2{64, 64} + (p - Vec2{64, 64}) * 0.8f);
  c.fill(outline(polygon(inner), 3), withAlpha(white, 0.35f));
  return c;
}

inline Canvas giftBox() {
  using namespace palette;
  Canvas c(128, 128);
  c.shadow(roundedRect({18, 50, 110, 118}, 6), {0, 3}, 4, withAlpha(black, 0.4f));
  c.fill(roundedRect({18, 54, 110, 118}, 6), vertical(54, 118, redLight, redDeep));
  c.fill(roundedRect({12, 40, 116, 60}, 6), vertical(40, 60, lighter(red, 0.2f), red));
  c.fill(roundedRect({56, 40, 72, 118}, 2), vertical(40, 118, goldLight, goldDeep));
  c.fill(grown(polygon({{64, 40}, {30, 14}, {26, 36}}), 2), gold);
  c.fill(grown(polygon({{64, 40}, {98, 14}, {102, 36}}), 2), gold);
  c.fill(circle({64, 40}, 8), goldLight);
  return c;
}

}  // namespace pic
