/*
 * Loads pictures by resource path into a shared cache and uploads their pixels to GL only when a
 * texture is first asked for. load() reads just the size from the file, under a lock, so it can
 * run off the main thread; glTexture() decodes, measures the mean colour and uploads. Losing the
 * context zeroes the texture names but keeps the sprites, so the next glTexture() call uploads
 * again.
 */
#include "platform/render/Sprite.h"

#include <map>
#include <mutex>

#include <stb/stb_image.h>

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/gl/Texture.h"
#include "platform/data/FieldCodec.h"

namespace engine {
namespace {
std::mutex cacheMutex;  // scene files are prepared on a worker thread
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& spriteCache() {
  static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> c;
  return c;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::load(std::string_view path) {
  std::lock_guard lock(cacheMutex);
  auto& c = spriteCache();
  if (auto it = c.find(path); it != c.end()) return it->second;
  auto sprite = std::make_shared<Sprite>();
  sprite->path = std::string(path);
  if (auto file = Resources::locate(path, {".png", ".jpg"})) {
    int comp = 0;
    // `file` is set only when the picture's header can be read, since missing() goes by whether it
    // is empty. The sprite is cached either way, so a bad path warns once.
    if (stbi_info(file->c_str(), &sprite->width, &sprite->height, &comp)) sprite->file = *file;
    else Log::warning("Picture '" + std::string(path) + "' cannot be read: " + *file);
  } else {
    Log::warning("Picture '" + std::string(path) + "' is missing; a plain rectangle stands in");
  }
  c.emplace(std::string(path), sprite);
  return sprite;
}

namespace {
bool textureHookInstalled = false;

// Drops every uploaded texture when the context goes (the pictures stay cached).
void installTextureHook() {
  if (textureHookInstalled) return;
  textureHookInstalled = true;
  RenderDevice::onContextLost([] {
    // The cache is walked under the lock because a worker thread may be adding sprites to it.
    std::lock_guard lock(cacheMutex);
    for (auto& [path, sprite] : spriteCache())
      if (sprite->texture) {
        glDeleteTextures(1, &sprite->texture);
        sprite->texture = 0;
      }
    textureHookInstalled = false;
  });
}
}  // namespace

std::shared_ptr<Sprite> Sprite::white() {
  std::lock_guard lock(cacheMutex);
  auto& c = spriteCache();
  static const std::string key = "\x01white";  // no resource path looks like this
  if (auto it = c.find(key); it != c.end()) return it->second;
  auto sprite = std::make_shared<Sprite>();
  sprite->path = key;
  sprite->plainWhite = true;
  sprite->width = sprite->height = 1;
  c.emplace(key, sprite);
  return sprite;
}

unsigned Sprite::glTexture() {
  if (texture || missing() || !RenderDevice::ready()) return texture;
  if (plainWhite) {
    static const unsigned char pixel[4] = {255, 255, 255, 255};
    installTextureHook();
    texture = createRgbaTexture(1, 1, pixel, false);
    return texture;
  }
  int w = 0, h = 0, comp = 0;
  // The final 4 makes the decoder return RGBA whatever the file holds, which the stride of 4 below
  // relies on.
  stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &comp, 4);
  if (!pixels) {
    Log::warning("Picture '" + path + "' cannot be decoded: " + file);
    file.clear();  // from now on it is drawn as missing, without a warning a frame
    return 0;
  }
  double sum[3] = {0, 0, 0};
  const size_t count = size_t(w) * size_t(h);
  for (size_t i = 0; i < count; ++i)
    for (int c = 0; c < 3; ++c) sum[c] += pixels[i * 4 + c];
  // Averages bytes to 0..1, leaving alpha out: two pixels with red 255 and 0 give 255 / (255 * 2)
  // = 0.5.
  for (int c = 0; c < 3; ++c) meanColor[c] = count ? float(sum[c] / (255.0 * double(count))) : 1.0f;
  installTextureHook();
  texture = createRgbaTexture(w, h, pixels, true);
  stbi_image_free(pixels);
  width = w;
  height = h;
  return texture;
}

// Sprites still held elsewhere outlive the cache, so their texture name is zeroed along with the
// delete; a later load() of the same path makes a separate sprite.
void Sprite::clearCache() {
  std::lock_guard lock(cacheMutex);
  for (auto& [path, sprite] : spriteCache())
    if (sprite->texture && RenderDevice::ready()) {
      glDeleteTextures(1, &sprite->texture);
      sprite->texture = 0;
    }
  spriteCache().clear();
}

// Null empties the pointer and a string goes through the cache, so equal paths share one sprite.
void FieldCodec<SpritePtr>::load(const Json& j, SpritePtr& out, LoadContext& ctx) {
  if (j.is_null()) out.reset();
  else if (j.is_string()) out = Sprite::load(j.get<std::string>());
  else detail::wrongType(ctx, "picture path", j);
}

Json FieldCodec<SpritePtr>::save(const SpritePtr& s) {
  return s ? Json(s->path) : Json();
}

}  // namespace engine
