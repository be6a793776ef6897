/*
 * Draws each icon from back to front: a soft shadow first, then the body, then highlights and
 * marks. A silhouette is usually built once as a Shape and reused moved, grown or shrunk, which
 * keeps the layers aligned. roundButtonBase and facetedStar paint onto a canvas they are given,
 * flameTongue only produces outline points, and the functions returning a Canvas create their own.
 * Coordinates are fixed pixels for that canvas, so changing its size means reworking them.
 */
#pragma once
// Icons on transparent backgrounds: star, coin, stopwatch, lock, nitro, the
// round on-screen buttons and the pedals.
#include <cmath>
#include <vector>

#include "Canvas.h"
#include "Palette.h"

namespace pic {

// The translucent round base shared by the on-screen buttons.
inline void roundButtonBase(Canvas& c, Vec2 centre, float r) {
  using namespace palette;
  // The shadow fills the whole disc, not just a rim, so it also shows through the translucent base
  // painted next. Offset and blur scale with r: for 74 they are 3.7 and 4 pixels.
  c.shadow(circle(centre, r), {0, r * 0.05f}, static_cast<int>(r * 0.06f), withAlpha(black, 0.35f));
  c.fill(circle(centre, r), radial(centre - Vec2{0, r * 0.5f}, r * 1.5f, withAlpha(asphalt, 0.55f), withAlpha(asphaltDeep, 0.72f)));
  // The gloss is where a slightly smaller disc meets one shifted up. That upper disc ends 0.25 r
  // below the centre, but the gradient has already faded to nothing at the centre, so its lower
  // edge doesn't show.
  c.fill(intersect(circle(centre, r - 7), circle(centre - Vec2{0, r * 0.55f}, r * 0.8f)),
         vertical(centre.y - r, centre.y, withAlpha(white, 0.2f), withAlpha(white, 0)));
  // Spans r - 5.5 to r - 0.5, just within the base's edge.
  c.fill(ring(centre, r - 3, 5), withAlpha(white, 0.82f));
}

inline Canvas arrowButton(float degrees) {
  Canvas c(160, 160);
  const Vec2 centre{80, 80};
  roundButtonBase(c, centre, 74);
  std::vector<Vec2> chevron{{-13, -30}, {14, 0}, {-13, 30}};
  // The chevron points right at 0 degrees. rotated turns clockwise on screen, so the sign is
  // flipped to make `degrees` counter-clockwise: 90 takes the tip (14, 0) to (0, -14), which is
  // up.
  for (Vec2& p : chevron) p = centre + rotated(p, -degrees * kPi / 180);
  const Shape shape = strokes({chevron}, 18);
  c.shadow(shape, {0, 3}, 2, withAlpha(palette::black, 0.3f));
  c.fill(shape, palette::white);
  return c;
}

inline Canvas pauseButton() {
  Canvas c(128, 128);
  roundButtonBase(c, {64, 64}, 60);
  const Shape bars = unite(roundedRect({43, 38, 58, 90}, 4), roundedRect({70, 38, 85, 90}, 4));
  c.shadow(bars, {0, 2}, 2, withAlpha(palette::black, 0.3f));
  c.fill(bars, palette::white);
  return c;
}

// Alternating light and dark wedges from the centre read as a bevelled star.
inline void facetedStar(Canvas& c, Vec2 centre, float outer, float inner, Color light, Color dark) {
  const Shape face = grown(polygon(starPoints(centre, outer, inner)), 2);
  for (int i = 0; i < 10; ++i) {
    // Wedge borders fall on the tip and notch directions, so each point of the star is split down
    // its middle. Wedge 0 (90 to 126 degrees) makes the top point's left half light, and wedge 9
    // its right half dark.
    const float a0 = 90 + 36.0f * i, a1 = a0 + 36;
    // Reaching out to twice the radius keeps the triangle's straight far side beyond the star, so
    // only the two sides through the centre cut it.
    const Shape wedge = polygon({centre, onCircle(centre, outer * 2, a0), onCircle(centre, outer * 2, a1)});
    c.fill(intersect(face, wedge), i % 2 == 0 ? light : dark);
  }
}

inline Canvas star() {
  using namespace palette;
  Canvas c(128, 128);
  // A five-pointed star reaches further above its centre than below. With radius 52 and 6 of
  // growth the rim runs from y = 10 to about 116, so a centre at 68 looks balanced on 128 pixels.
  const Vec2 centre{64, 68};
  const Shape rim = grown(polygon(starPoints(centre, 52, 24)), 6);
  c.shadow(rim, {0, 3}, 3, withAlpha(black, 0.35f));
  c.fill(rim, vertical(8, 124, amber, amberDeep));
  facetedStar(c, centre, 46, 21, mix(goldLight, gold, 0.35f), mix(gold, amber, 0.45f));
  c.fill(grown(polygon(starPoints(centre, 46, 21)), 2), vertical(12, 70, withAlpha(white, 0.28f), withAlpha(white, 0)));
  return c;
}

inline Canvas coin() {
  using namespace palette;
  Canvas c(128, 128);
  const Vec2 centre{64, 61};
  c.shadow(circle({64, 65}, 58), {0, 2}, 3, withAlpha(black, 0.35f));
  c.fill(circle({64, 65}, 58), darker(goldDeep, 0.15f));  // the coin's edge below its face
  c.fill(circle(centre, 58), linear({24, 8}, {104, 116}, goldLight, goldDeep));
  // The gradient runs dark to light, against the rim's light to dark, which makes the inner face
  // look sunken.
  c.fill(circle(centre, 50), linear({24, 8}, {104, 116}, Stops{{0, goldDeep}, {0.5f, gold}, {1, goldLight}}));
  // Embossed ring: a dark and a light copy offset against the light.
  c.fill(moved(ring(centre, 42, 3.5f), {-1.2f, -1.2f}), withAlpha(goldDeep, 0.9f));
  c.fill(moved(ring(centre, 42, 3.5f), {1.2f, 1.2f}), withAlpha(goldLight, 0.9f));
  c.fill(ring(centre, 42, 3.5f), gold);
  const Shape emblem = grown(polygon(starPoints(centre, 24, 11)), 2);
  c.fill(moved(emblem, {-1.5f, -1.5f}), withAlpha(goldDeep, 0.9f));
  c.fill(moved(emblem, {1.5f, 1.5f}), withAlpha(goldLight, 0.95f));
  c.fill(emblem, linear({40, 36}, {88, 86}, gold, mix(gold, goldDeep, 0.35f)));
  // A slanted strip cut off by the disc, so the glint stays one pixel within the face.
  c.fill(intersect(circle(centre, 57), polygon({{10, 40}, {40, 6}, {58, 6}, {10, 58}})), withAlpha(white, 0.3f));
  return c;
}

inline Canvas stopwatch() {
  using namespace palette;
  Canvas c(128, 128);
  const Vec2 centre{64, 72};
  const Vec2 side = onCircle(centre, 46, 45);
  // `along` points up and right, the same direction as 45 degrees on the circle, and `across` is
  // at right angles to it.
  const Vec2 along = rotated({0, -1}, kPi / 4), across = rotated({1, 0}, kPi / 4);
  // The button starts at radius 46, inside the body's 50, so no gap can show. The body must be
  // filled after it to cover that overlap.
  const Shape sideButton = grown(polygon({side - across * 4, side + across * 4, side + across * 4 + along * 12, side - across * 4 + along * 12}), 2);
  const Shape crown = unite(roundedRect({57, 12, 71, 26}, 3), roundedRect({47, 6, 81, 17}, 5));
  const Shape body = circle(centre, 50);
  c.shadow(unite(unite(crown, sideButton), body), {0, 3}, 3, withAlpha(black, 0.35f));
  c.fill(unite(crown, sideButton), vertical(6, 40, silver, asphaltLight));
  c.fill(body, vertical(22, 122, asphaltLight, asphaltDeep));
  c.fill(ring(centre, 48.5f, 2), withAlpha(white, 0.2f));
  c.fill(circle(centre, 41), vertical(31, 113, white, rgb(0xDCE3EC)));
  std::vector<Vec2> wedge{centre};
  // Runs clockwise from the top to 30 degrees, where the hand is drawn below; the polygon closes
  // itself back to the centre.
  for (Vec2 p : arcPoints(centre, 37, 90, 30)) wedge.push_back(p);
  c.fill(polygon(wedge), withAlpha(amber, 0.35f));
  for (int i = 0; i < 12; ++i) {
    const bool quarter = i % 3 == 0;
    c.fill(line(onCircle(centre, 35, i * 30.0f), onCircle(centre, quarter ? 28 : 31, i * 30.0f), quarter ? 4 : 2.5f), asphalt);
  }
  c.fill(line(centre, onCircle(centre, 33, 30), 4.5f), amberDeep);
  c.fill(circle(centre, 5.5f), asphaltDark);
  c.fill(circle(centre, 2.2f), amber);
  return c;
}

inline Canvas padlock() {
  using namespace palette;
  Canvas c(128, 128);
  // The legs meet the arc without a kink because 64 - 25 = 39 and 64 + 25 = 89. They end at y =
  // 66, below the body's top at 58, so filling the body later hides the round caps.
  std::vector<Vec2> shackleLine{{39, 66}};
  for (Vec2 p : arcPoints({64, 44}, 25, 180, 0)) shackleLine.push_back(p);
  shackleLine.push_back({89, 66});
  const Shape shackle = strokes({shackleLine}, 12);
  const Box bodyBox{22, 58, 106, 120};
  const Shape body = roundedRect(bodyBox, 14);
  c.shadow(unite(shackle, body), {0, 3}, 3, withAlpha(black, 0.35f));
  // 33 and 95 are the outer sides of the 12-wide stroke around x = 39 and 89, so the shading spans
  // the whole shackle.
  c.fill(shackle, linear({33, 0}, {95, 0}, Stops{{0, asphaltLight}, {0.3f, silver}, {0.7f, silver}, {1, asphaltLight}}));
  c.fill(body, vertical(bodyBox.y0, bodyBox.y1, Stops{{0, amberLight}, {0.4f, amber}, {1, amberDeep}}));
  c.fill(roundedRect({28, 62, 100, 80}, 9), vertical(62, 80, withAlpha(white, 0.4f), withAlpha(white, 0)));
  const Shape keyhole = unite(circle({64, 84}, 9), grown(polygon({{60, 86}, {68, 86}, {70, 104}, {58, 104}}), 1));
  // The pale copy sits 1.5 pixels lower and is mostly covered by the dark keyhole, leaving a lit
  // lower lip.
  c.fill(moved(keyhole, {0, 1.5f}), withAlpha(amberLight, 0.8f));
  c.fill(keyhole, rgb(0x4A2A00));
  return c;
}

// A flame tongue: x = sin t * sin(t/2)^m makes a round bottom and a sharp tip.
inline std::vector<Vec2> flameTongue(Vec2 centre, float halfWidth, float halfHeight, float lean) {
  std::vector<Vec2> v;
  for (int i = 0; i < 96; ++i) {
    const float t = 2 * kPi * i / 96;
    const float up = (1 + std::cos(t)) / 2;  // 1 at the tip, 0 at the bottom
    const float x = std::sin(t) * std::pow(std::abs(std::sin(t / 2)), 1.4f);
    // Squaring `up` bends the tongue rather than slanting it: the tip moves by the full lean,
    // mid-height by only a quarter of it.
    v.push_back({centre.x + halfWidth * x + lean * up * up, centre.y - halfHeight * std::cos(t)});
  }
  return v;
}

inline Canvas nitro() {
  using namespace palette;
  Canvas c(128, 128);
  // The side tongues lean away from the middle one, and the smooth union fills the notches between
  // them so the three read as one flame.
  Shape flame = uniteSmooth(polygon(flameTongue({64, 72}, 38, 52, 6)), polygon(flameTongue({42, 76}, 16, 28, -13)), 10);
  flame = uniteSmooth(std::move(flame), polygon(flameTongue({87, 72}, 18, 32, 13)), 10);
  c.shadow(flame, {0, 3}, 3, withAlpha(black, 0.35f));
  c.fill(grown(flame, 3), withAlpha(blueDeep, 0.9f));
  c.fill(flame, vertical(18, 122, Stops{{0, blue}, {1, blueLight}}));
  // The same silhouette shrunk reads as the hotter inner flame.
  c.fill(grown(flame, -9), vertical(40, 118, Stops{{0, withAlpha(blueLight, 0.6f)}, {0.5f, rgb(0xA5DAFF)}, {1, rgb(0xF0FAFF)}}));
  const Shape bolt = grown(polygon({{71, 48}, {51, 84}, {63, 84}, {57, 112}, {80, 72}, {68, 72}}), 1.5f);
  c.fill(grown(bolt, 3), withAlpha(blueDeep, 0.85f));
  c.fill(bolt, vertical(48, 112, amberLight, amber));
  return c;
}

inline Canvas pedal(const std::vector<Vec2>& plate, Color accent, float ridgeTop, float ridgeBottom, int ridgeCount) {
  using namespace palette;
  Canvas c(160, 224);
  // Layers are nested by growing one plate: frame at 16, accent band from 10 to 13, pad at 4,
  // ridge area at -2. The plate therefore needs more than 16 pixels of room on the canvas.
  const Shape frame = grown(polygon(plate), 16);
  c.shadow(frame, {0, 5}, 5, withAlpha(black, 0.4f));
  c.fill(frame, linear({0, 0}, {160, 0}, Stops{{0, asphaltLight}, {0.35f, silver}, {0.65f, silver}, {1, asphaltLight}}));
  c.fill(outline(grown(polygon(plate), 11.5f), 3), accent);
  const Shape pad = grown(polygon(plate), 4);
  c.fill(pad, vertical(0, 224, asphalt, asphaltDeep));
  const Shape inner = grown(polygon(plate), -2);
  // Each ridge fills 0.55 of its step after a gap of 0.2. For the gas pedal, (192 - 34) / 9 gives
  // steps of 17.6 and ridges about 9.7 high.
  const float step = (ridgeBottom - ridgeTop) / ridgeCount;
  for (int i = 0; i < ridgeCount; ++i) {
    const float y = ridgeTop + step * i + step * 0.2f;
    // The bar is as wide as the canvas and cut by the inner plate, so ridges follow the taper
    // without computing widths.
    const Shape ridge = intersect(inner, roundedRect({0, y, 160, y + step * 0.55f}, 3));
    c.fill(ridge, vertical(y, y + step * 0.55f, rgb(0x6A717B), asphaltDark));
  }
  c.fill(intersect(frame, roundedRect({0, 0, 160, 60}, 0)), vertical(0, 60, withAlpha(white, 0.18f), withAlpha(white, 0)));
  return c;
}

inline Canvas gasPedal() {
  return pedal({{44, 30}, {116, 30}, {108, 194}, {52, 194}}, palette::green, 34, 192, 9);
}

inline Canvas brakePedal() {
  return pedal({{28, 66}, {132, 66}, {126, 170}, {34, 170}}, palette::red, 70, 170, 6);
}

// A small steering wheel beside a pair of arrows, with swap arrows below.
inline Canvas controlSwitch() {
  using namespace palette;
  Canvas c(128, 128);
  roundButtonBase(c, {64, 64}, 60);
  const Vec2 wheel{40, 50};
  Shape icon = ring(wheel, 14, 5);
  icon = unite(std::move(icon), circle(wheel, 4.5f));
  // 270 degrees is straight down here, giving the wheel left, right and lower spokes. Everything
  // is joined into one shape so that a single shadow and a single fill cover the whole icon.
  for (float a : {180.0f, 0.0f, 270.0f}) icon = unite(std::move(icon), line(wheel, onCircle(wheel, 13, a), 4));
  icon = unite(std::move(icon), grown(polygon({{74, 50}, {84, 40}, {84, 60}}), 1.5f));
  icon = unite(std::move(icon), grown(polygon({{98, 40}, {108, 50}, {98, 60}}), 1.5f));
  icon = unite(std::move(icon), line({30, 80}, {90, 80}, 4));
  icon = unite(std::move(icon), grown(polygon({{88, 73}, {99, 80}, {88, 87}}), 1));
  icon = unite(std::move(icon), line({38, 94}, {98, 94}, 4));
  icon = unite(std::move(icon), grown(polygon({{40, 87}, {29, 94}, {40, 101}}), 1));
  c.shadow(icon, {0, 2}, 2, withAlpha(black, 0.3f));
  c.fill(icon, white);
  return c;
}

}  // namespace pic
