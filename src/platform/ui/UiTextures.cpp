#include "platform/ui/UiTextures.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

namespace engine {
namespace {

unsigned upload(int w, int h, const unsigned char* rgba, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    // Icons are often drawn well below their size; mipmaps keep them smooth.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return id;
}

}  // namespace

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
    white_ = {upload(1, 1, pixel, false), 1, 1, 0};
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
    t = {upload(w, h, pixels, true), w, h, 0};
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
      entry.texture = {upload(picture->width, picture->height, picture->rgba.data(), false), picture->width,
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
