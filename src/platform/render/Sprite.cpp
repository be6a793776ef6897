#include "platform/render/Sprite.h"

#include <map>
#include <mutex>

#include <stb/stb_image.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {
std::mutex cacheMutex;  // scene files are prepared on a worker thread
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& cache() {
  static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> c;
  return c;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::load(std::string_view path) {
  std::lock_guard lock(cacheMutex);
  auto& c = cache();
  if (auto it = c.find(path); it != c.end()) return it->second;
  auto sprite = std::make_shared<Sprite>();
  sprite->path = std::string(path);
  if (auto file = Resources::locate(path, {".png", ".jpg"})) {
    int comp = 0;
    if (stbi_info(file->c_str(), &sprite->width, &sprite->height, &comp)) sprite->file = *file;
    else Log::warning("Picture '" + std::string(path) + "' cannot be read: " + *file);
  } else {
    Log::warning("Picture '" + std::string(path) + "' is missing; a plain rectangle stands in");
  }
  c.emplace(std::string(path), sprite);
  return sprite;
}

void Sprite::clearCache() {
  std::lock_guard lock(cacheMutex);
  cache().clear();
}

}  // namespace engine
