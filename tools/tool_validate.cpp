// Checks every scene of the scene list (or the scene files given) with the
// loader's own rules: unknown components and fields, wrong types, dangling
// references, malformed JSON. Prints each error with file, object and field.
// Then checks every level file of assets/levels/ (kinds, fields, time, clear
// spawn and gates, bays larger than the biggest car), naming file, piece and field.
//   validate [ASSET_DIR | scene.json ...]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameRegistration.h"
#include "gameplay/LevelFile.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/data/SceneFile.h"

int main(int argc, char** argv) {
  engine::Log::setEchoToStderr(false);  // the errors are printed below, once
  registerGameComponents();
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path p = argv[i];
    if (std::filesystem::is_directory(p)) {
      for (auto& e : std::filesystem::directory_iterator(p))
        if (e.path().extension() == ".json" && e.path().filename() != "index.json") files.push_back(e.path().string());
    } else {
      files.push_back(p.string());
    }
  }
  if (files.empty()) {
    for (auto& name : engine::JsonSceneSource().sceneList())
      if (auto f = engine::Resources::locateAsset("scenes/" + name + ".json")) files.push_back(*f);
      else files.push_back("scenes/" + name + ".json (listed in index.json but missing)");
  }
  int bad = 0;
  for (const auto& f : files) {
    std::vector<std::string> errors;
    auto prepared = engine::JsonSceneSource::prepareFile(f, errors);
    if (prepared) errors = engine::JsonSceneSource::check(*prepared);
    for (auto& e : errors) std::printf("%s\n", e.c_str());
    bad += errors.empty() ? 0 : 1;
    if (errors.empty()) std::printf("ok %s\n", f.c_str());
  }
  auto levels = level_file::levelFiles();
  auto faults = level_file::checkAll();
  for (auto& f : faults) std::printf("%s\n", f.text().c_str());
  if (faults.empty()) std::printf("ok %zu level files\n", levels.size());
  bad += faults.empty() ? 0 : 1;
  return bad == 0 ? 0 : 1;
}
