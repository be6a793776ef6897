/*
 * Each picture starts as a transparent-edged composition on its own fixed-size canvas and is
 * painted back to front, so the order of the fills is the layering: shadows first, then bodies,
 * then gloss and lettering. Coordinates are pixels with y growing downwards. carSilhouette and
 * bayMarkings draw onto a canvas their caller owns; the logo uses the first, and the menu
 * background hands the second its GroundView, which turns metres into pixels.
 */
#pragma once
// Splash and menu pictures: the logo, the menu background and the age badges.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "Canvas.h"
#include "Palette.h"
#include "StrokeFont.h"

namespace pic {

// A side view of a small hatchback facing right; `ground` is where its wheels
// touch, `left` its rear end, and it is 150 px long.
inline void carSilhouette(Canvas& c, Vec2 ground, Color body, Color glass, Color tyre) {
  // Car coordinates count upwards from the ground, so y is flipped: with ground {437, 257}, at(34,
  // 13) is {471, 244}.
  auto at = [&](float x, float y) { return Vec2{ground.x + x, ground.y - y}; };
  const Vec2 rearWheel = at(34, 13), frontWheel = at(116, 13);
  // The corners are drawn 4 px inside the final outline; growing them takes x from 4..146 to the
  // full 0..150.
  Shape shell = grown(polygon({at(6, 12), at(4, 30), at(14, 38), at(42, 40), at(58, 58), at(96, 58), at(114, 40),
                               at(140, 35), at(146, 26), at(144, 12)}),
                      4);
  // The arches have radius 18 and the tyres 14, which leaves a 4 px gap showing whatever was
  // painted before the car.
  shell = subtract(std::move(shell), unite(circle(rearWheel, 18), circle(frontWheel, 18)));
  c.fill(shell, body);
  // The subtracted strip is the 5 px pillar between the windows. Its first corner uses the larger
  // height because that becomes the smaller y of the box.
  const Shape windows =
      subtract(grown(polygon({at(48, 41), at(61, 53), at(93, 53), at(106, 41)}), 1.5f), roundedRect({at(74, 60).x, at(74, 60).y, at(79, 0).x, at(79, 0).y}, 0));
  c.fill(windows, glass);
  for (Vec2 w : {rearWheel, frontWheel}) {
    c.fill(circle(w, 14), tyre);
    c.fill(circle(w, 6), body);
  }
}

inline Canvas logo() {
  using namespace palette;
  Canvas c(1024, 512);
  const Box square{382, 24, 642, 284};
  const Shape sign = roundedRect(square, 52);
  c.shadow(sign, {0, 8}, 10, withAlpha(black, 0.45f));
  c.fill(sign, vertical(square.y0, square.y1, Stops{{0, blueLight}, {0.5f, blue}, {1, blueDeep}}));
  c.fill(outline(roundedRect(square.grown(-16), 38), 9), white);
  // The circle's lowest point is y = -330 + 460 = 130, exactly where the gradient ends, so the
  // gloss has a curved lower edge.
  c.fill(intersect(roundedRect(square.grown(-21), 33), circle({512, -330}, 460)),
         vertical(square.y0, 130, withAlpha(white, 0.28f), withAlpha(white, 0.04f)));
  const Shape letterP = textShape("P", {512, 118}, {104, 38, 0});
  c.fill(moved(letterP, {0, 4}), withAlpha(blueDeep, 0.6f));
  c.fill(letterP, white);
  carSilhouette(c, {437, 257}, amber, blueDeep, asphaltDeep);

  const TextStyle word{100, 34, 12};
  const Shape letters = textShape("CARPARK", {512, 388}, word);
  // The mask is built once because the blurred shadow and all 13 rim copies reuse it.
  const Mask rim = maskOf(grown(letters, 8), c.width(), c.height());
  c.fill(blurred(rim, 8), solid(withAlpha(black, 0.45f)), 0, 14);
  for (int depth = 12; depth >= 0; --depth) c.fill(rim, solid(asphaltDeep), 0, depth);
  const Mask face = maskOf(letters, c.width(), c.height());
  // Farthest copy first, so each nearer, lighter one covers it and leaves only a thin band of the
  // darker colour visible. The side reaches 9 px, less than the rim's 8 + 12, so a dark edge
  // remains below it.
  for (int depth = 9; depth >= 1; --depth) c.fill(face, solid(mix(amber, amberDeep, depth / 9.0f)), 0, depth);
  // The inked letters span 388 ± (50 + 17), or y 321 to 455, so this gradient just covers them.
  // Changing the text height, stroke or centre means changing these limits too.
  c.fill(letters, vertical(320, 456, white, rgb(0xE2E8F2)));
  c.fill(intersect(letters, roundedRect({0, 300, 1024, 372}, 0)), vertical(300, 372, withAlpha(white, 0.5f), withAlpha(white, 0)));
  return c;
}

// Ground-plane projection for the menu backdrop: x across, z ahead, metres.
struct GroundView {
  float horizon, focal, eyeHeight, centreX;
  // z must be above zero. With the menu's view, (1, 10) lands at x = 640 + 76 = 716 and y = 280 +
  // 243.2 = 523.2; a growing z approaches the horizon without reaching it.
  Vec2 project(float x, float z) const { return {centreX + focal * x / z, horizon + focal * eyeHeight / z}; }
  // The nearest depth still on screen, so shapes stay small.
  float nearest(float screenHeight) const { return focal * eyeHeight / (screenHeight + 8 - horizon); }
  Shape quad(float x0, float z0, float x1, float z1) const {
    return polygon({project(x0, z0), project(x1, z0), project(x1, z1), project(x0, z1)});
  }
};

// Rows of parking bays, back to back, with a driving lane between double rows.
inline void bayMarkings(Canvas& c, const GroundView& view, const Paint& paint) {
  const float width = 0.15f, bay = 2.7f, depth = 5.0f, period = 2 * depth + 7;
  // For the menu this is 2432 / 448, about 5.43 m, which projects to 8 px below the bottom edge.
  const float nearZ = view.nearest(static_cast<float>(c.height()));
  for (int row = 0; row < 9; ++row) {
    const float z0 = 3 + row * period, z1 = z0 + 2 * depth;
    // The far end of a row needs the widest span to fill the screen, so z1 decides it: 680 * 13 /
    // 760 is about 11.6 m for row 0. This relies on centreX being the middle of the canvas.
    const float halfSpan = (c.width() / 2.0f + 40) * z1 / view.focal;
    const float across = z0 + depth;
    if (across > nearZ) c.fill(view.quad(-halfSpan, across - width / 2, halfSpan, across + width / 2), paint);
    // Starting at a whole multiple of the bay width puts the lines at the same x in each row, so
    // they run on towards one vanishing point.
    for (float x = -bay * std::ceil(halfSpan / bay); x <= halfSpan; x += bay) {
      // Row 0 starts at z = 3, which would project to y = 1090, so its lines are cut at nearZ
      // instead.
      const float from = std::max(z0, nearZ);
      if (from < z1) c.fill(view.quad(x - width / 2, from, x + width / 2, z1), paint);
    }
  }
}

inline Canvas menuBackground() {
  using namespace palette;
  Canvas c(1280, 720);
  const GroundView view{280, 760, 3.2f, 640};
  const float h = view.horizon / 720;
  c.fillAll(vertical(0, 720, Stops{{0, rgb(0x121B2E)}, {h - 0.015f, rgb(0x384862)}, {h + 0.015f, rgb(0x363C47)}, {1, rgb(0x1D2026)}}));
  const Box all{0, 0, 1280, 720};
  // A warm haze along the horizon, like distant lights.
  c.fill(roundedRect({0, view.horizon - 90, 1280, view.horizon + 90}, 0),
         vertical(view.horizon - 90, view.horizon + 90, Stops{{0, withAlpha(amber, 0)}, {0.5f, withAlpha(amber, 0.12f)}, {1, withAlpha(amber, 0)}}));
  // Far lamps at uneven spacing; fixed numbers keep the picture the same on every build.
  const float lampX[] = {70, 190, 262, 415, 520, 700, 786, 948, 1080, 1215};
  const float lampSize[] = {22, 30, 18, 34, 24, 28, 20, 32, 24, 26};
  // The count must match the length of both arrays.
  for (int i = 0; i < 10; ++i) {
    const Vec2 lamp{lampX[i], view.horizon - 10 + (i % 3) * 3.0f};
    const float r = lampSize[i];
    c.fill(circle(lamp, r), radial(lamp, r, withAlpha(amberLight, 0.18f), withAlpha(amberLight, 0)));
    c.fill(circle(lamp, 1.6f), withAlpha(amberLight, 0.55f));
  }
  // Markings fade in from y = 284 to y = 500, so the crowded far rows dissolve into the haze.
  const Paint markings = [&](Vec2 p) { return withAlpha(white, 0.14f * smoothstep(view.horizon + 4, view.horizon + 220, p.y)); };
  bayMarkings(c, view, markings);
  // Darkening starts 344 px from the centre, 0.4 of the radius, and keeps the middle clear.
  c.fill(roundedRect(all, 0), radial({640, 400}, 860, Stops{{0.4f, withAlpha(black, 0)}, {1, withAlpha(black, 0.55f)}}));
  return c;
}

inline Canvas ageBadge(std::string_view age, Color light, Color base, Color deep) {
  using namespace palette;
  Canvas c(128, 160);
  const Box b{4, 4, 124, 154};
  c.shadow(roundedRect(b, 22), {0, 3}, 3, withAlpha(black, 0.35f));
  c.fill(roundedRect(b, 22), vertical(b.y0, b.y1, Stops{{0, light}, {0.45f, base}, {1, deep}}));
  c.fill(intersect(roundedRect(b.grown(-2), 20), roundedRect({0, 0, 128, 70}, 0)), vertical(0, 70, withAlpha(white, 0.22f), withAlpha(white, 0)));
  c.fill(outline(roundedRect(b.grown(-8.5f), 14), 3), withAlpha(white, 0.9f));
  // Two digits need the smaller style: "12" is 57.6 + 19 + 15 = 91.6 px wide, or 96.6 with its
  // rim, inside the 103 px frame. Only digits that glyphFor draws (1, 2, 6, 8) show up.
  const TextStyle style = age.size() == 1 ? TextStyle{82, 18, 0} : TextStyle{64, 15, 4};
  const Shape digits = textShape(age, {64, 80}, style);
  c.fill(moved(grown(digits, 2.5f), {0, 3}), withAlpha(darker(deep, 0.45f), 0.55f));
  c.fill(grown(digits, 2.5f), darker(deep, 0.2f));
  c.fill(digits, white);
  return c;
}

}  // namespace pic
