/*
 * Each function returns a finished canvas of its own, layered from the back: base shape, gradient,
 * gloss, then outline. Button colours come from the caller, while the panel and loading bar take
 * theirs from the palette or fixed values. The bar's background and fill share one canvas size, so
 * they line up when drawn over each other.
 */
#pragma once
// Stretchable interface pieces: buttons, panel, loading bar, plain fills.
// Shapes keep their curves inside the corners so 9-slice scaling stays clean.
#include "Canvas.h"
#include "Palette.h"

namespace pic {

inline Canvas flat(int width, int height, Color c) {
  Canvas canvas(width, height);
  canvas.fillAll(solid(c));
  return canvas;
}

inline Canvas whiteCircle() {
  Canvas c(128, 128);
  // Half a pixel short of the edge leaves room for a smooth rim.
  c.fill(circle({64, 64}, 63.5f), palette::white);
  return c;
}

inline Canvas glossyButton(Color light, Color base, Color deep) {
  using namespace palette;
  Canvas c(256, 96);
  const float radius = 30;
  // The face ends at y = 87 and the lip at 92, so 5 px of the darker lip show below it.
  const Box face{3, 2, 253, 87};
  c.shadow(roundedRect({3, 6, 253, 92}, radius), {0, 0}, 2, withAlpha(black, 0.35f));
  c.fill(roundedRect({3, 6, 253, 92}, radius), darker(deep, 0.1f));  // the lip under the face
  c.fill(roundedRect(face, radius), vertical(face.y0, face.y1, Stops{{0, light}, {0.55f, base}, {1, mix(base, deep, 0.6f)}}));
  c.fill(roundedRect({12, 7, 244, 44}, 20), vertical(7, 44, withAlpha(white, 0.38f), withAlpha(white, 0.04f)));
  // The inset and the corner radius shrink by the same 1.5 px, which keeps the outline's corners
  // concentric with the face.
  c.fill(outline(roundedRect(face.grown(-1.5f), radius - 1.5f), 2), vertical(face.y0, face.y1, withAlpha(white, 0.45f), withAlpha(white, 0.05f)));
  return c;
}

inline Canvas panel() {
  using namespace palette;
  Canvas c(512, 512);
  const Box b{4, 4, 508, 508};
  const float radius = 40;
  c.fill(roundedRect(b, radius), vertical(b.y0, b.y1, withAlpha(rgb(0x2C323C), 0.92f), withAlpha(rgb(0x171A20), 0.92f)));
  // Intersecting with the inset panel makes the highlight follow the rounded top corners; it fades
  // out at y = 110, so its straight lower edge is invisible.
  c.fill(intersect(roundedRect(b.grown(-3), radius - 3), roundedRect({0, 0, 512, 110}, 0)),
         vertical(b.y0, 110, withAlpha(white, 0.07f), withAlpha(white, 0)));
  c.fill(outline(roundedRect(b.grown(-1.5f), radius - 1.5f), 3), withAlpha(white, 0.28f));
  return c;
}

inline Canvas loadingBarBackground() {
  using namespace palette;
  Canvas c(512, 32);
  const Box b{1, 1, 511, 31};
  // Radius 15 is half the 30 px height, which gives fully round ends.
  c.fill(roundedRect(b, 15), vertical(b.y0, b.y1, withAlpha(asphaltDeep, 0.85f), withAlpha(asphaltDark, 0.75f)));
  // Darkest at the top edge, so the track looks sunken.
  c.fill(intersect(roundedRect(b, 15), roundedRect({0, 0, 512, 9}, 0)), vertical(0, 9, withAlpha(black, 0.35f), withAlpha(black, 0)));
  c.fill(outline(roundedRect(b.grown(-0.75f), 14.25f), 1.5f), withAlpha(white, 0.25f));
  return c;
}

inline Canvas loadingBarFill() {
  using namespace palette;
  Canvas c(512, 32);
  // Inset 2 px from the background's box on each side, with the radius down from 15 to 13 to
  // match, so a rim of the track stays visible around the fill.
  const Box b{3, 3, 509, 29};
  c.fill(roundedRect(b, 13), vertical(b.y0, b.y1, Stops{{0, amberLight}, {0.45f, amber}, {1, amberDeep}}));
  c.fill(roundedRect({9, 5, 503, 15}, 5), vertical(5, 15, withAlpha(white, 0.55f), withAlpha(white, 0.08f)));
  return c;
}

}  // namespace pic
