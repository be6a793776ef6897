#pragma once
// Seamless ground textures for the 3D world. Noise is periodic over the tile
// and scattered details are drawn again across the opposite edges.
#include <cmath>
#include <cstdint>

#include "Canvas.h"
#include "Noise.h"

namespace pic {

// Draws a small detail and, where it crosses an edge, its copies on the other side.
inline void fillWrapped(Canvas& c, const Shape& s, Color color) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const Vec2 offset{static_cast<float>(dx * c.width()), static_cast<float>(dy * c.height())};
      const Box b = s.bounds.moved(offset);
      if (b.x1 < 0 || b.y1 < 0 || b.x0 > c.width() || b.y0 > c.height()) continue;
      c.fill(moved(s, offset), color);
    }
  }
}

// A tiny seeded generator for scattering details.
struct Scatter {
  uint32_t seed, n = 0;
  float next() { return random01(static_cast<int>(n++), 0, seed); }
  float between(float lo, float hi) { return lo + (hi - lo) * next(); }
};

inline Color grey(float v, float warmth = 0) { return {v * (1 + warmth), v, v * (1 - warmth), 1}; }

inline Canvas asphaltTexture() {
  Canvas c(512, 512);
  c.fillAll([](Vec2 p) {
    const float u = p.x / 512, v = p.y / 512;
    const float patches = fbm(u, v, 4, 4, 4, 11) - 0.5f;
    const float texture = fbm(u, v, 48, 48, 2, 12) - 0.5f;
    const float grain = random01(static_cast<int>(p.x), static_cast<int>(p.y), 13) - 0.5f;
    return grey(0.215f + 0.06f * patches + 0.05f * texture + 0.055f * grain, -0.025f);
  });
  Scatter rng{21};
  for (int i = 0; i < 6000; ++i) {
    const Vec2 at{rng.between(0, 512), rng.between(0, 512)};
    const float radius = rng.between(0.7f, 2.2f);
    const bool light = rng.next() < 0.5f;
    const float shade = light ? rng.between(0.27f, 0.36f) : rng.between(0.11f, 0.16f);
    fillWrapped(c, circle(at, radius), withAlpha(grey(shade, -0.02f), rng.between(0.3f, 0.65f)));
  }
  return c;
}

inline Canvas grassTexture() {
  Canvas c(256, 256);
  c.fillAll([](Vec2 p) {
    const float u = p.x / 256, v = p.y / 256;
    const float tone = fbm(u, v, 4, 4, 3, 31);
    const float streaks = valueNoise(u * 128, v * 24, 128, 24, 32) - 0.5f;
    const float grain = random01(static_cast<int>(p.x), static_cast<int>(p.y), 33) - 0.5f;
    Color base = mix(rgb(0x2F6A22), rgb(0x5E9838), tone);
    const float shade = 1 + 0.16f * streaks + 0.1f * grain;
    return Color{base.r * shade, base.g * shade, base.b * shade, 1};
  });
  Scatter rng{41};
  for (int i = 0; i < 2600; ++i) {
    const Vec2 root{rng.between(0, 256), rng.between(0, 256)};
    const float len = rng.between(4, 10), tilt = rng.between(-0.45f, 0.45f);
    const Vec2 tip = root + Vec2{std::sin(tilt), -std::cos(tilt)} * len;
    const Color blade = mix(rgb(0x24561A), rgb(0x8DBE52), rng.next());
    fillWrapped(c, line(root, tip, rng.between(0.9f, 1.5f)), withAlpha(blade, rng.between(0.35f, 0.75f)));
  }
  return c;
}

inline Canvas concreteTexture() {
  Canvas c(256, 256);
  c.fillAll([](Vec2 p) {
    const float u = p.x / 256, v = p.y / 256;
    const float mottle = fbm(u, v, 3, 3, 4, 51) - 0.5f;
    const float texture = fbm(u, v, 32, 32, 2, 52) - 0.5f;
    const float grain = random01(static_cast<int>(p.x), static_cast<int>(p.y), 53) - 0.5f;
    return grey(0.66f + 0.08f * mottle + 0.04f * texture + 0.05f * grain, 0.015f);
  });
  Scatter rng{61};
  for (int i = 0; i < 700; ++i) {
    const Vec2 at{rng.between(0, 256), rng.between(0, 256)};
    const bool pore = rng.next() < 0.7f;
    fillWrapped(c, circle(at, rng.between(0.5f, pore ? 1.4f : 1.0f)),
                pore ? withAlpha(grey(0.35f), rng.between(0.3f, 0.6f)) : withAlpha(grey(0.85f), rng.between(0.3f, 0.6f)));
  }
  return c;
}

// How much of the motion blur each part of the screen gets: none over the
// middle, where the chased car sits, rising to full towards the sides. The
// same upside down, so it needs no care about which way rows run.
inline Canvas motionBlurMask() {
  Canvas c(128, 72);
  c.fillAll([](Vec2 p) {
    const float dx = p.x / 128 - 0.5f, dy = p.y / 72 - 0.5f;
    const float reach = std::sqrt(4 * dx * dx + 4 * dy * dy * 0.49f);
    const float v = smoothstep(0.45f, 1.0f, reach);
    return Color{v, v, v, 1};
  });
  return c;
}

// A building's rendered front, one storey high: mottled plaster in courses,
// a ledge where the storeys meet (half at the top edge, half at the bottom, so
// tiled it is one), and faint streaks where rain ran down from it.
inline Canvas facadeTexture() {
  Canvas c(256, 256);
  c.fillAll([](Vec2 p) {
    const float u = p.x / 256, v = p.y / 256;
    const float mottle = fbm(u, v, 3, 3, 4, 71) - 0.5f;
    const float texture = fbm(u, v, 32, 32, 2, 72) - 0.5f;
    const float grain = random01(static_cast<int>(p.x), static_cast<int>(p.y), 73) - 0.5f;
    const float course = std::fmod(p.y, 32.0f) < 1.5f ? -0.035f : 0.0f;
    const float streak = (fbm(u, 0.0f, 24, 1, 2, 74) - 0.5f) * (1 - v) * 0.12f;
    const float edge = std::min(p.y, 256 - p.y);
    const float ledge = edge < 7 ? (edge < 2 ? 0.06f : -0.1f) : 0.0f;
    return grey(0.68f + 0.07f * mottle + 0.035f * texture + 0.04f * grain + course + streak + ledge, 0.02f);
  });
  return c;
}

// Light on the ground, as alpha over white: the pool under a lamp (and the
// glow behind a tail-light), bright in the middle and fading to nothing at the
// edge, so the square it is drawn on never shows.
inline Canvas lightPool() {
  Canvas c(128, 128);
  c.fillAll([](Vec2 p) {
    const float dx = p.x / 64 - 1, dy = p.y / 64 - 1;
    const float r2 = std::min(dx * dx + dy * dy, 1.0f);
    const float falloff = (1 - r2) * (1 - r2);
    return Color{1, 1, 1, falloff * (0.55f + 0.45f * falloff)};
  });
  return c;
}

// A headlight's beam on the road: the car's front at the top row, the beam
// widening and fading over the length of the picture, softly edged.
inline Canvas headlightBeam() {
  Canvas c(128, 256);
  c.fillAll([](Vec2 p) {
    const float along = p.y / 256, across = std::fabs(p.x / 128 - 0.5f);
    const float halfWidth = 0.09f + 0.38f * std::sqrt(along);
    const float side = 1 - smoothstep(0.55f * halfWidth, halfWidth, across);
    const float reach = smoothstep(0.0f, 0.03f, along) * (1 - smoothstep(0.5f, 1.0f, along)) * (1 - 0.45f * along);
    return Color{1, 1, 1, side * reach};
  });
  return c;
}

}  // namespace pic
