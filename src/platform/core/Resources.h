#pragma once
// Assets by resource path: "My/lang" finds Resources/My/lang.txt under the
// asset folders (the authored assets/ first, then the build's generated ones).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  static std::optional<std::string> LoadText(std::string_view path);
  // Full file path of a resource with one of the given extensions, if any.
  static std::optional<std::string> locate(std::string_view path, const std::vector<std::string>& extensions);
  // A file under an asset folder by its relative path ("scenes/index.json").
  static std::optional<std::string> locateAsset(std::string_view relative);

  static const std::vector<std::string>& assetRoots();
  static void setAssetRoots(std::vector<std::string> roots);
  static std::optional<std::string> readFile(const std::string& path);
};

}  // namespace engine
