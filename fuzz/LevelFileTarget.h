#pragma once
// Any text as a level file, read the way the game reads one: either it is
// refused with faults that each name the file and say what is wrong, or what
// it expands to is a level object and a level record that the scene loader
// takes without an error (so that no level can stop the gameplay scene).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameRegistration.h"
#include "gameplay/levels/LevelCatalogue.h"
#include "platform/core/Log.h"
#include "platform/data/JsonText.h"
#include "platform/data/SceneFile.h"

namespace fuzz {

inline int levelFile(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    engine::Log::setEchoToStderr(false);
    registerGameComponents();
    return true;
  }();
  (void)ready;
  const std::string name = "levels/level3.json";
  std::string problem;
  auto json = engine::parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), problem);
  if (!json) return 0;
  level_file::Expanded e = level_file::expand(*json, 3, name, level_file::assetContext());
  for (const level_file::Fault& f : e.faults)
    if (f.file != name || f.message.empty()) std::abort();
  if (!e.faults.empty()) return 0;
  // The level alone in a scene, its record on a controller as the gameplay scene holds it.
  engine::Json scene = {
      {"objects", engine::Json::array(
                      {e.object,
                       {{"name", "GameController"},
                        {"components", engine::Json::array({{{"type", "QZ_GameController"},
                                                             {"Levels", engine::Json::array({e.record})},
                                                             {"LevelBonus", engine::Json::array({e.bonus})}}})}}})}};
  std::vector<std::string> errors;
  auto prepared = engine::JsonSceneSource::prepareText(scene.dump(), "fuzz-level-scene.json", errors);
  if (!prepared || !errors.empty() || !engine::JsonSceneSource::check(*prepared).empty()) std::abort();
  return 0;
}

}  // namespace fuzz
