#include "platform/ui/UiTextures.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/gl/Texture.h"

namespace engine {

UiTextures::~UiTextures() {
  release(white_);
  for (auto& [file, t] : pictures_) release(t);
  for (auto& [key, e] : texts_) release(e.texture);
}

void UiTextures::release(Texture& t) {
  if (t.id) glDeleteTextures(1, &t.id);
  t.id = 0;
}

void UiTextures::abandon() {
  white_ = {};
  missing_ = {};
  pictures_.clear();
  texts_.clear();
}

const UiTextures::Texture& UiTextures::white() {
  if (!white_.id) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white_ = {createRgbaTexture(1, 1, pixel, false), 1, 1, 0};
  }
  return white_;
}

const UiTextures::Texture& UiTextures::picture(const Sprite& sprite) {
  if (sprite.missing()) {
    missing_ = {white().id, 0, 0, 0};
    return missing_;
  }
  if (auto it = pictures_.find(sprite.file); it != pictures_.end()) return it->second;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(sprite.file.c_str(), &w, &h, &channels, 4);
  Texture t;
  if (!pixels) {
    Log::warning("Picture '" + sprite.path + "' cannot be decoded (" + stbi_failure_reason() +
                 "); a plain rectangle stands in");
    t = {white().id, 0, 0, 0};
  } else {
    // Premultiplied, so that filtering never bleeds the colour of clear pixels.
    for (size_t i = 0; i < size_t(w) * h; ++i) {
      unsigned a = pixels[i * 4 + 3];
      for (int c = 0; c < 3; ++c) pixels[i * 4 + c] = (unsigned char)((pixels[i * 4 + c] * a + 127) / 255);
    }
    // Icons are often drawn well below their size; mipmaps keep them smooth.
    t = {createRgbaTexture(w, h, pixels, true), w, h, 0};
    stbi_image_free(pixels);
  }
  return pictures_.emplace(sprite.file, t).first->second;
}

const UiTextures::Texture* UiTextures::text(const TextRequest& request) {
  std::string key = request.cacheKey();
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TextEntry entry;
    if (auto picture = rasterizeText(request))
      entry.texture = {createRgbaTexture(picture->width, picture->height, picture->rgba.data(), false), picture->width,
                       picture->height, picture->padding};
    else
      entry.empty = true;
    it = texts_.emplace(std::move(key), entry).first;
  }
  it->second.lastUsed = frame_;
  return it->second.empty ? nullptr : &it->second.texture;
}

void UiTextures::endFrame() {
  ++frame_;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kTextFramesKept) {
      release(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
