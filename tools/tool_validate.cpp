// Checks a tree of game assets with the game's own rules: every scene of its
// scene list (and every other scene file beside them) with the loader's rules
// (unknown components and fields, wrong types, dangling references, malformed
// JSON), then every level of its catalogue (missing files, kinds, fields,
// ranges, time, ceilings, clear spawn, gates and bays, bays larger than the
// biggest car, instructions in the text table). Prints each error with file,
// object or piece, and field; the exit status is 1 when there is any.
//   validate                 the build's own assets
//   validate DIR             the asset tree DIR, or the tree whose scenes/, levels/ or prefabs/ DIR is
//   validate [DIR] FILE ...  these files only: .../levels/levelN.json as level N, anything else as a scene
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/GameRegistration.h"
#include "gameplay/levels/LevelCatalogue.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/data/SceneFile.h"

namespace fs = std::filesystem;

namespace {

// The asset tree a directory belongs to.
fs::path treeOf(const fs::path& dir) {
  fs::path d = fs::weakly_canonical(dir);
  std::string name = d.filename().string();
  if (!fs::exists(d / "scenes") && !fs::exists(d / "levels") &&
      (name == "scenes" || name == "levels" || name == "prefabs"))
    return d.parent_path();
  return d;
}

// The scene files of the tree: its scene list, then any other scene file beside them.
std::vector<std::string> scenesOfTree() {
  std::vector<std::string> files;
  std::set<std::string> listed;
  for (auto& name : engine::JsonSceneSource().sceneList()) {
    listed.insert(name + ".json");
    if (auto f = engine::Resources::locateAsset("scenes/" + name + ".json"))
      files.push_back(*f);
    else
      files.push_back("scenes/" + name + ".json (listed in index.json but missing)");
  }
  for (const std::string& root : engine::Resources::assetRoots()) {
    fs::path dir = fs::path(root) / "scenes";
    if (!fs::is_directory(dir)) continue;
    std::vector<std::string> others;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".json" && e.path().filename() != "index.json" &&
          !listed.count(e.path().filename().string()))
        others.push_back(e.path().string());
    std::sort(others.begin(), others.end());
    files.insert(files.end(), others.begin(), others.end());
  }
  return files;
}

int checkScene(const std::string& file) {
  std::vector<std::string> errors;
  auto prepared = engine::JsonSceneSource::prepareFile(file, errors);
  if (prepared) errors = engine::JsonSceneSource::check(*prepared);
  for (auto& e : errors) std::printf("%s\n", e.c_str());
  if (errors.empty()) std::printf("ok %s\n", file.c_str());
  return errors.empty() ? 0 : 1;
}

int report(const std::vector<level_file::Fault>& faults, const std::string& okText) {
  for (auto& f : faults) std::printf("%s\n", f.text().c_str());
  if (faults.empty()) std::printf("ok %s\n", okText.c_str());
  return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::setEchoToStderr(false);  // the errors are printed below, once
  registerGameComponents();
  std::vector<std::string> scenes;
  std::vector<std::pair<std::string, int>> levels;
  int trees = 0;
  for (int i = 1; i < argc; ++i) {
    fs::path p = argv[i];
    if (fs::is_directory(p)) {
      // The tree in place of the build's own assets; the generated ones stay.
      auto roots = engine::Resources::assetRoots();
      roots.front() = treeOf(p).string();
      engine::Resources::setAssetRoots(roots);
      ++trees;
    } else if (int n = level_file::levelNumberOf(fs::weakly_canonical(p).generic_string()); n > 0) {
      levels.emplace_back(p.string(), n);
    } else {
      scenes.push_back(p.string());
    }
  }
  if (trees > 1) {
    std::fprintf(stderr, "validate: one asset tree at a time\n");
    return 2;
  }
  int bad = 0;
  if (scenes.empty() && levels.empty()) {
    for (const std::string& f : scenesOfTree()) bad += checkScene(f);
    bad += report(level_file::checkAll(), std::to_string(level_file::assetLevelCount()) + " level files");
    return bad == 0 ? 0 : 1;
  }
  for (const std::string& f : scenes) bad += checkScene(f);
  for (const auto& [file, number] : levels) {
    if (!fs::exists(file)) {
      std::printf("%s: cannot read the file\n", file.c_str());
      ++bad;
      continue;
    }
    bad += report(level_file::loadLevel(file, number, level_file::assetContext(), file).faults, file);
  }
  return bad == 0 ? 0 : 1;
}
