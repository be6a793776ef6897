#pragma once
// The UI's GL textures: pictures uploaded once per file, a plain white one for
// rectangles, and text pictures cached by what they show (string, size, bold,
// wrap width, outline, alignment). A text picture that no Text has used for a
// while is freed, so a ticking clock does not pile them up.
// Needs the GL context current; the renderer owns it per context.
#include <string>
#include <unordered_map>

#include "platform/ui/TextRasterizer.h"

namespace engine {

struct Sprite;

class UiTextures {
 public:
  struct Texture {
    unsigned id = 0;
    int width = 0, height = 0;
    int padding = 0;  // text pictures: the outline margin
  };

  UiTextures() = default;
  ~UiTextures();
  UiTextures(const UiTextures&) = delete;
  UiTextures& operator=(const UiTextures&) = delete;

  const Texture& white();
  // The picture's texture, or the white one when it is missing or unreadable
  // (width 0 then: a plain rectangle).
  const Texture& picture(const Sprite& sprite);
  // Null for empty text or without a font.
  const Texture* text(const TextRequest& request);

  // Frees the text pictures not used in the last `kTextFramesKept` frames.
  void endFrame();
  // The GL context went away with its textures: forget them without deleting.
  void abandon();

  size_t textCount() const { return texts_.size(); }
  static constexpr int kTextFramesKept = 120;

 private:
  struct TextEntry {
    Texture texture;
    long lastUsed = 0;
    bool empty = false;  // nothing to draw (no font, no glyphs)
  };
  void release(Texture& t);

  Texture white_;
  Texture missing_;  // stands in for unreadable pictures: white, no size
  std::unordered_map<std::string, Texture> pictures_;
  std::unordered_map<std::string, TextEntry> texts_;
  long frame_ = 0;
};

}  // namespace engine
