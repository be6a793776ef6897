#pragma once
// Any text as a scene file, and as a prefab (one object), through the loader
// and its field tables, the way the game and the validator read them. Prefab
// references reach the real prefabs under assets/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameRegistration.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"

namespace fuzz {

inline int scene(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    engine::Log::setEchoToStderr(false);
    registerGameComponents();
    return true;
  }();
  (void)ready;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string& asScene : {std::string(text), "{\"objects\": [" + std::string(text) + "]}"}) {
    std::vector<std::string> errors;
    if (auto prepared = engine::JsonSceneSource::prepareText(asScene, "fuzz.json", errors))
      engine::JsonSceneSource::check(*prepared);
  }
  return 0;
}

}  // namespace fuzz
