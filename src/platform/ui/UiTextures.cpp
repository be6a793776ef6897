/*
 * Makes and caches the textures of the UI: pictures by file and number of halvings, rasterized
 * text by its request, and one white pixel for plain rectangles. Pictures stay until the cache is
 * destroyed or abandoned, while text not asked for during a number of frames is deleted in
 * endFrame.
 */
#include "platform/ui/UiTextures.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/gl/Texture.h"

namespace engine {

// missing_ is not released, because it only borrows the name of the white texture.
UiTextures::~UiTextures() {
  release(white_);
  for (auto& [file, entry] : pictures_)
    for (Texture& t : entry.halved) release(t);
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

const UiTextures::Texture& UiTextures::missing() {
  // Size 0 tells callers that there is no picture; the name is copied anew each time so that it
  // follows white_.
  missing_ = {white().id, 0, 0, 0};
  return missing_;
}

int UiTextures::halvingsFor(glm::vec2 picture, glm::vec2 shownPixels) {
  // The axis that shrinks more decides, and shown sizes below one pixel count as 1 to avoid
  // dividing by zero. A 1024 x 512 picture shown at 200 x 100 shrinks by 5.12, then 2.56, then
  // 1.28, which makes two halvings and a 256 x 128 texture.
  float shrink = std::max(picture.x / std::max(shownPixels.x, 1.0f), picture.y / std::max(shownPixels.y, 1.0f));
  float longest = std::max(picture.x, picture.y);
  int n = 0;
  while (shrink >= 2.0f && longest >= 2.0f) {
    shrink *= 0.5f;
    longest *= 0.5f;
    ++n;
  }
  return n;
}

const UiTextures::Texture& UiTextures::picture(const Sprite& sprite, glm::vec2 shownPixels) {
  if (sprite.missing()) return missing();
  PictureEntry& entry = pictures_[sprite.file];
  if (entry.unreadable) return missing();
  const size_t n = size_t(halvingsFor(glm::vec2(sprite.width, sprite.height), shownPixels));
  if (entry.halved.size() <= n) entry.halved.resize(n + 1);
  Texture& t = entry.halved[n];
  if (t.id) return t;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(sprite.file.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    Log::warning("Picture '" + sprite.path + "' cannot be decoded (" + stbi_failure_reason() +
                 "); a plain rectangle stands in");
    // Remembered, so a bad file is decoded and reported once and not in every frame.
    entry.unreadable = true;
    return missing();
  }
  std::vector<unsigned char> rgba(pixels, pixels + size_t(w) * h * 4);
  stbi_image_free(pixels);
  // Premultiplied, so that filtering never bleeds the colour of clear pixels.
  for (size_t i = 0; i < size_t(w) * h; ++i) {
    unsigned a = rgba[i * 4 + 3];
    // Adding 127 rounds to the nearest value: 100 at alpha 129 is 50.59 and becomes 51, where
    // plain division gives 50.
    for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = (unsigned char)((rgba[i * 4 + c] * a + 127) / 255);
  }
  int lw = w, lh = h;
  // UI pixels are premultiplied, so clear ones add no colour to the mean.
  for (size_t i = 0; i < n; ++i) halveRgba(rgba, lw, lh);
  t = {createRgbaTexture(lw, lh, rgba.data(), false), w, h, 0};
  return t;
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
    // Text that yields no picture is stored too, so it is not rasterized again at each request.
    it = texts_.emplace(std::move(key), entry).first;
  }
  it->second.lastUsed = frame_;
  return it->second.empty ? nullptr : &it->second.texture;
}

void UiTextures::endFrame() {
  ++frame_;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // Text used in the frame just ended has age 1 here, since the counter has already moved on.
    if (frame_ - it->second.lastUsed > kTextFramesKept) {
      release(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
