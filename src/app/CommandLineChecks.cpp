// Checks of a launch against the game's assets and the file system, made
// before anything starts, so that a wrong number or path costs one message
// instead of a played level that is not the one asked for.
#include <unistd.h>

#include <filesystem>

#include "app/CommandLine.h"
#include "gameplay/levels/LevelCatalogue.h"

namespace {

// Why `path` cannot take a recording, or empty. A full disk still shows only
// when the file is written.
std::string unwritable(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path file(path);
  if (fs::is_directory(file, ec)) return "--record " + path + ": that is a folder, not a file";
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (!fs::is_directory(folder, ec)) return "--record " + path + ": the folder " + folder.string() + " does not exist";
  if (fs::exists(file, ec) ? ::access(path.c_str(), W_OK) != 0 : ::access(folder.c_str(), W_OK | X_OK) != 0)
    return "--record " + path + ": cannot write there";
  return {};
}

}  // namespace

std::vector<std::string> checkChoice(std::optional<int> level, std::optional<int> car, const std::string& levelName,
                                     const std::string& carName) {
  std::vector<std::string> errors;
  if (level && !level_file::isPlayable(*level)) {
    int levels = level_file::assetLevelCount();
    errors.push_back(levelName + " " + std::to_string(*level) + ": there is no playable level " +
                     std::to_string(*level) + " (the game has levels 1 to " + std::to_string(levels) + ")");
  }
  if (car) {
    int cars = level_file::assetCarCount();
    if (*car < 0 || *car >= cars)
      errors.push_back(carName + " " + std::to_string(*car) + ": there is no car " + std::to_string(*car) +
                       (cars > 0 ? " (the game has cars 0 to " + std::to_string(cars - 1) + ")"
                                 : " (the gameplay scene lists no cars)"));
  }
  return errors;
}

std::vector<std::string> checkLaunch(const Options& o) {
  std::vector<std::string> errors = checkChoice(o.level, o.car, "--level", "--car");
  if (!o.record.empty())
    if (std::string e = unwritable(o.record); !e.empty()) errors.push_back(e);
  return errors;
}
