#pragma once
// A picture loaded by resource path ("UI/coin" -> Resources/UI/coin.png).
// Headless, only its size is read; the renderer uploads the pixels on first draw.
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/FieldCodecFwd.h"

namespace engine {

struct Sprite {
  std::string path;
  std::string file;  // empty when the picture is missing
  int width = 0, height = 0;
  unsigned texture = 0;  // GL texture, owned by the renderer's cache
  // Mean colour of the picture (display values 0..1), known once uploaded.
  // World materials divide it out so a texture adds detail, not a tint.
  float meanColor[3] = {1, 1, 1};
  bool plainWhite = false;  // Sprite::white(): made here, not read from a file
  bool missing() const { return file.empty() && !plainWhite; }
  // The GL texture (8-bit colour, mipmapped, clamped), uploaded on first call on the
  // main thread. 0 for a missing or unreadable picture, or without a context.
  unsigned glTexture();

  // Cached per path. A missing picture gives a placeholder sprite (drawn as a
  // plain rectangle) and one warning, never a crash.
  static std::shared_ptr<Sprite> load(std::string_view path);
  // The plain white texture, one pixel, for samplers that need something
  // neutral to read (a mask nobody authored).
  static std::shared_ptr<Sprite> white();
  static void clearCache();
};

using SpritePtr = std::shared_ptr<Sprite>;

// Read and written by name; defined in the .cpp, so this header needs no JSON.
template <>
struct FieldCodec<SpritePtr> {
  static const char* typeName() { return "picture"; }
  static void load(const Json& j, SpritePtr& out, LoadContext& ctx);
  static Json save(const SpritePtr& s);
};

}  // namespace engine
