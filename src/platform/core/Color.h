/*
 * A plain value type that defaults to opaque white and compares its floats exactly.
 */
#pragma once
// An RGBA colour with components from 0 to 1.
namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  // rgb255(255, 0, 51) gives 1, 0, 0.2 with alpha 1; values outside 0 to 255 are not clamped.
  static constexpr Color rgb255(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
