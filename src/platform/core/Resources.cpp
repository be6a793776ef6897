#include "platform/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// An installed game (cmake --install) keeps its assets beside the program:
// <prefix>/bin/carpark and <prefix>/share/carpark/{assets,generated}. That
// copy wins; a program run from its build tree reads the source tree's.
std::vector<std::string> defaultRoots() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path share = exe.parent_path().parent_path() / "share" / "carpark";
    if (std::filesystem::is_regular_file(share / "assets" / "scenes" / "index.json", ec))
      return {(share / "assets").string(), (share / "generated").string()};
  }
  return {CARPARK_ASSET_DIR, CARPARK_GENERATED_DIR};
}

std::vector<std::string>& roots() {
  static std::vector<std::string> r = defaultRoots();
  return r;
}

// Resource paths come from authored data; keep them inside the asset folders.
bool isSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::filesystem::path p{std::string(path)};
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

const std::vector<std::string>& Resources::assetRoots() { return roots(); }
void Resources::setAssetRoots(std::vector<std::string> r) { roots() = std::move(r); }

std::optional<std::string> Resources::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<std::string> Resources::locateAsset(std::string_view relative) {
  if (!isSafeRelative(relative)) return std::nullopt;
  for (const auto& root : roots()) {
    std::string full = root + "/" + std::string(relative);
    if (std::filesystem::is_regular_file(full)) return full;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::locate(std::string_view path, const std::vector<std::string>& extensions) {
  for (const auto& ext : extensions)
    if (auto full = locateAsset("Resources/" + std::string(path) + ext)) return full;
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = locate(path, {".txt", ".json", ".bytes", ""});
  if (!file) return std::nullopt;
  return readFile(*file);
}

}  // namespace engine
