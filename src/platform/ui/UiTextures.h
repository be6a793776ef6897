#pragma once
// The UI's GL textures: pictures uploaded once per file and size class, a
// plain white one for rectangles, and text pictures cached by what they show
// (string, size, bold, wrap width, outline, alignment). A text picture that no
// Text has used for a while is freed, so a ticking clock does not pile them up.
// Needs the GL context current; the renderer owns it per context.
//
// None has mipmaps: llvmpipe's span path, which draws plain UI quads more than
// twice as fast, takes only textures of a single level. A picture shown smaller
// than it is comes instead from a copy halved (2x2 means) as often as it can
// be without getting smaller than it is shown, then filtered linearly.
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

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
  // The picture's texture for showing it `shownPixels` big on screen, or the
  // white one when it is missing or unreadable (width 0 then: a plain
  // rectangle). Width and height are the picture's own either way.
  const Texture& picture(const Sprite& sprite, glm::vec2 shownPixels);
  // How often a picture is halved to be shown at a size: judged, as GL picks
  // a mip level, by the axis it shrinks most along.
  static int halvingsFor(glm::vec2 picture, glm::vec2 shownPixels);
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
  struct PictureEntry {
    std::vector<Texture> halved;  // by the number of halvings; id 0 until first shown so
    bool unreadable = false;
  };
  void release(Texture& t);
  const Texture& missing();  // the white texture, with no size

  Texture white_;
  Texture missing_;  // stands in for missing and unreadable pictures: white, no size
  std::unordered_map<std::string, PictureEntry> pictures_;
  std::unordered_map<std::string, TextEntry> texts_;
  long frame_ = 0;
};

}  // namespace engine
