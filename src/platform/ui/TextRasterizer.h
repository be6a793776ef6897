#pragma once
// Turns a string into a picture for the UI: white glyphs (premultiplied RGBA)
// with an optional dark outline, wrapped at a width, lines aligned left,
// centred or right. The renderer tints it with the Text's colour, so a colour
// change never needs a new picture.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class LineAlign { Left, Center, Right };

struct TextRequest {
  std::string text;
  int pixelSize = 28;
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0 breaks only at "\n"
  bool outline = false;
  LineAlign align = LineAlign::Center;

  // One string per distinct picture, for caches.
  std::string cacheKey() const;
};

struct TextPicture {
  int width = 0, height = 0;
  int padding = 0;  // the outline's margin on every side
  std::vector<std::uint8_t> rgba;  // premultiplied, top row first
};

// Outline thickness in pixels for a font size.
int outlineWidth(int pixelSize);

// None for empty text or when no font is available.
std::optional<TextPicture> rasterizeText(const TextRequest& request);

}  // namespace engine
