#pragma once
// Deterministic, periodic noise for seamless textures: every lattice is
// wrapped at an integer period, so a texture whose size spans whole periods
// tiles without seams.
#include <cmath>
#include <cstdint>

namespace pic {

inline uint32_t hash3(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}
// Uniform in [0, 1).
inline float random01(int x, int y, uint32_t seed) {
  return (hash3(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) >> 8) * (1.0f / 16777216.0f);
}

inline int wrap(int v, int period) { return ((v % period) + period) % period; }

// Smooth value noise in [0, 1) on a lattice wrapped every periodX x periodY cells.
inline float valueNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = x - ix, fy = y - iy;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto corner = [&](int dx, int dy) { return random01(wrap(ix + dx, periodX), wrap(iy + dy, periodY), seed); };
  const float top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * sx;
  const float bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * sx;
  return top + (bottom - top) * sy;
}

// Fractal sum of octaves, roughly in [0, 1). u, v are in [0, 1) across the tile;
// cellsX x cellsY is the coarsest lattice, each octave doubles it.
inline float fbm(float u, float v, int cellsX, int cellsY, int octaves, uint32_t seed) {
  float sum = 0, amplitude = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o) {
    const int px = cellsX << o, py = cellsY << o;
    sum += amplitude * valueNoise(u * px, v * py, px, py, seed + o * 101u);
    total += amplitude;
    amplitude *= 0.5f;
  }
  return sum / total;
}

}  // namespace pic
