#pragma once
// The three on-screen steering wheels, one per car class, all 256x256 and
// centred so the game can rotate them about the middle.
#include <vector>

#include "Canvas.h"
#include "Palette.h"

namespace pic {

namespace wheel {
inline const Vec2 kCentre{128, 128};
inline const Box kAll{0, 0, 256, 256};

// A spoke from the hub out to the rim, tapering from `hubWidth` to `rimWidth`.
inline Shape spoke(float degrees, float from, float to, float hubWidth, float rimWidth, float rounding = 3) {
  const Vec2 a = onCircle(kCentre, from, degrees), b = onCircle(kCentre, to, degrees);
  const Vec2 dir = (b - a) * (1.0f / length(b - a));
  const Vec2 side{-dir.y, dir.x};
  const float h0 = hubWidth / 2 - rounding, h1 = rimWidth / 2 - rounding;
  return grown(polygon({a + side * h0, b + side * h1, b - side * h1, a - side * h0}), rounding);
}

inline Shape above(float y) { return halfPlane({0, y}, {1, y}, kAll); }

// Rounded-tube shading across a ring: dark edges, a light crest.
inline Paint tube(float inner, float outer, Color edge, Color crest) {
  return radial(kCentre, outer, Stops{{inner / outer, edge}, {(inner + outer) / (2 * outer) - 0.02f, crest}, {1, edge}});
}

// Darkens the lower part of whatever is drawn over, as if lit from above.
inline void lightFromAbove(Canvas& c, const Shape& s) {
  c.fill(s, vertical(60, 240, withAlpha(palette::black, 0), withAlpha(palette::black, 0.45f)));
}

inline void castShadow(Canvas& c, const Shape& s) { c.shadow(s, {0, 6}, 5, withAlpha(palette::black, 0.45f)); }

// A soft sheen on the upper half of a rim.
inline void rimSheen(Canvas& c, const Shape& rim) {
  c.fill(intersect(rim, above(kCentre.y)), vertical(10, kCentre.y, withAlpha(palette::white, 0.22f), withAlpha(palette::white, 0)));
}
}  // namespace wheel

// Round three-spoke wheel in dark grey with a blue emblem.
inline Canvas sedanWheel() {
  using namespace palette;
  using namespace wheel;
  Canvas c(256, 256);
  const Shape rim = ring(kCentre, 104, 24);
  Shape spokes = spoke(180, 20, 100, 36, 22);
  spokes = unite(std::move(spokes), spoke(0, 20, 100, 36, 22));
  spokes = unite(std::move(spokes), spoke(270, 20, 100, 40, 26));
  const Shape hub = circle(kCentre, 38);
  castShadow(c, unite(unite(rim, spokes), hub));
  c.fill(rim, tube(92, 116, asphaltDeep, rgb(0x565C66)));
  lightFromAbove(c, rim);
  rimSheen(c, rim);
  c.fill(spokes, vertical(90, 236, asphaltLight, asphaltDark));
  c.fill(outline(spokes, 1.5f), withAlpha(white, 0.12f));
  c.fill(hub, radial(kCentre - Vec2{0, 14}, 56, asphaltLight, asphaltDeep));
  c.fill(ring(kCentre, 37, 2), withAlpha(white, 0.18f));
  c.fill(circle(kCentre, 14), radial(kCentre - Vec2{0, 5}, 20, silver, asphaltLight));
  c.fill(circle(kCentre, 10), vertical(118, 138, blueLight, blueDeep));
  return c;
}

// Sporty flat-bottomed wheel in black leather with a red top marker.
inline Canvas sportsWheel() {
  using namespace palette;
  using namespace wheel;
  Canvas c(256, 256);
  const Shape outer = grown(intersect(circle(kCentre, 98), above(kCentre.y + 78)), 12);
  const Shape hole = grown(intersect(circle(kCentre, 74), above(kCentre.y + 50)), 12);
  const Shape rim = subtract(outer, hole);
  Shape spokes = spoke(188, 24, 96, 30, 18);
  spokes = unite(std::move(spokes), spoke(-8, 24, 96, 30, 18));
  spokes = unite(std::move(spokes), spoke(270, 20, 76, 26, 20));
  const Shape hub = roundedRect({94, 100, 162, 154}, 18);
  castShadow(c, unite(unite(rim, spokes), hub));
  c.fill(rim, tube(86, 110, rgb(0x101215), rgb(0x3C4048)));
  lightFromAbove(c, rim);
  // Perforated leather at the hand grips.
  for (float a = -34; a <= 34; a += 5) {
    for (float side : {0.0f, 180.0f}) c.fill(circle(onCircle(kCentre, 98, side + a), 1.3f), withAlpha(black, 0.55f));
  }
  rimSheen(c, rim);
  c.fill(intersect(rim, roundedRect({121, 0, 135, 70}, 0)), vertical(18, 42, redLight, red));
  c.fill(spokes, vertical(100, 210, rgb(0x50555E), asphaltDeep));
  c.fill(outline(spokes, 1.5f), withAlpha(silver, 0.55f));
  c.fill(hub, vertical(100, 154, asphalt, asphaltDeep));
  c.fill(outline(roundedRect({94, 100, 162, 154}, 18), 2), withAlpha(silver, 0.5f));
  c.fill(circle(kCentre, 11), vertical(117, 139, redLight, redDeep));
  return c;
}

// Retro two-spoke wheel: thick wooden rim, chrome spokes with slots.
inline Canvas muscleWheel() {
  using namespace palette;
  using namespace wheel;
  Canvas c(256, 256);
  const Shape rim = ring(kCentre, 100, 30);
  Shape spokes = unite(spoke(200, 30, 100, 50, 28, 6), spoke(-20, 30, 100, 50, 28, 6));
  for (float a : {200.0f, -20.0f}) spokes = subtract(std::move(spokes), spoke(a, 52, 80, 12, 10, 5));
  const Shape hub = circle(kCentre, 40);
  castShadow(c, unite(unite(rim, spokes), hub));
  c.fill(rim, tube(85, 115, rgb(0x5A3416), rgb(0xB07A42)));
  lightFromAbove(c, rim);
  // Wood grain as thin laminations around the rim.
  const float grain[] = {88.5f, 92, 95.5f, 99, 103, 106.5f, 110};
  for (int i = 0; i < 7; ++i) c.fill(ring(kCentre, grain[i], 1.1f), withAlpha(i % 2 ? rgb(0x3A1E08) : rgb(0xC8905A), 0.35f));
  rimSheen(c, rim);
  c.fill(ring(kCentre, 85, 3), silver);
  c.fill(spokes, linear({0, 100}, {0, 170}, Stops{{0, white}, {0.45f, silver}, {1, rgb(0x7D848E)}}));
  c.fill(outline(spokes, 1.2f), withAlpha(asphaltDark, 0.5f));
  c.fill(hub, radial(kCentre - Vec2{0, 14}, 56, white, rgb(0x8A919B)));
  c.fill(circle(kCentre, 30), vertical(98, 158, rgb(0xC2353A), rgb(0x6E1418)));
  c.fill(ring(kCentre, 22, 2), withAlpha(amberLight, 0.85f));
  c.fill(grown(polygon(starPoints(kCentre, 11, 5)), 1), amberLight);
  return c;
}

}  // namespace pic
