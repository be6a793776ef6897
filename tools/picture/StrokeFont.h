#pragma once
// A small stroke font for logo letters and badge digits: each glyph is a few
// centre lines (lines and circular arcs) in a box one unit high, drawn as
// round-capped strokes, so it scales to any size without a font file.
#include <string_view>
#include <vector>

#include "Canvas.h"

namespace pic {

struct Glyph {
  float width = 0;  // of the centre lines, in units of the glyph height
  std::vector<std::vector<Vec2>> lines;
};

namespace detail {
inline std::vector<Vec2> join(std::vector<Vec2> a, const std::vector<Vec2>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
}  // namespace detail

inline Glyph glyphFor(char c) {
  using detail::join;
  switch (c) {
    case 'C':
      return {0.6f, {join(arcPoints({0.3f, 0.3f}, 0.3f, 30, 180), arcPoints({0.3f, 0.7f}, 0.3f, 180, 330))}};
    case 'A':
      return {0.62f,
              {join(join({{0, 1}}, arcPoints({0.31f, 0.31f}, 0.31f, 180, 0)), {{0.62f, 1}}), {{0, 0.6f}, {0.62f, 0.6f}}}};
    case 'R':
      return {0.6f,
              {{{0, 1}, {0, 0}},
               join(join({{0, 0}}, arcPoints({0.3f, 0.26f}, 0.26f, 90, -90)), {{0, 0.52f}}),
               {{0.3f, 0.52f}, {0.6f, 1}}}};
    case 'P':
      return {0.58f, {{{0, 1}, {0, 0}}, join(join({{0, 0}}, arcPoints({0.31f, 0.27f}, 0.27f, 90, -90)), {{0, 0.54f}})}};
    case 'K':
      return {0.6f, {{{0, 0}, {0, 1}}, {{0.6f, 0}, {0.02f, 0.58f}}, {{0.2f, 0.42f}, {0.6f, 1}}}};
    case '1':
      return {0.3f, {{{0, 0.2f}, {0.3f, 0}, {0.3f, 1}}}};
    case '2':
      return {0.6f, {join(arcPoints({0.3f, 0.3f}, 0.3f, 160, -35), {{0, 1}, {0.6f, 1}})}};
    case '6':
      return {0.6f, {arcPoints({0.3f, 0.7f}, 0.3f, 0, 360, 48), arcPoints({0.7f, 0.7f}, 0.7f, 180, 100)}};
    case '8':
      return {0.6f, {arcPoints({0.3f, 0.25f}, 0.25f, 0, 360, 48), arcPoints({0.3f, 0.72f}, 0.28f, 0, 360, 48)}};
    default:
      return {0.4f, {}};  // unknown characters leave a gap
  }
}

struct TextStyle {
  float height;  // of the centre lines, in pixels
  float stroke;  // stroke width in pixels
  float gap;     // extra space between strokes of neighbouring letters
};

// Width of the inked text, caps included.
inline float textWidth(std::string_view text, const TextStyle& style) {
  float w = 0;
  for (char c : text) w += glyphFor(c).width * style.height;
  return w + (text.size() - 1) * (style.stroke + style.gap) + style.stroke;
}

// The text as one shape, its inked box centred on `centre`.
inline Shape textShape(std::string_view text, Vec2 centre, const TextStyle& style) {
  float x = centre.x - textWidth(text, style) / 2 + style.stroke / 2;
  const float y = centre.y - style.height / 2;
  std::vector<std::vector<Vec2>> lines;
  for (char c : text) {
    const Glyph g = glyphFor(c);
    for (const auto& l : g.lines) {
      std::vector<Vec2> placed;
      for (Vec2 p : l) placed.push_back({x + p.x * style.height, y + p.y * style.height});
      lines.push_back(std::move(placed));
    }
    x += g.width * style.height + style.stroke + style.gap;
  }
  return strokes(std::move(lines), style.stroke);
}

}  // namespace pic
