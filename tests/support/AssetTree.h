#pragma once
// A copy of the game's own asset tree in a temporary folder, for tests that
// break one file of it (delete a level, spoil the text table) and run the
// game or the validator on the copy. The generated assets stay the build's.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Resources.h"

namespace gametest {

class AssetTree {
 public:
  explicit AssetTree(const std::string& tag) : saved_(engine::Resources::assetRoots()) {
    namespace fs = std::filesystem;
    root_ = fs::temp_directory_path() / ("carpark_tree_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::copy(saved_.front(), root_, fs::copy_options::recursive);
  }
  ~AssetTree() { std::filesystem::remove_all(root_); }
  AssetTree(const AssetTree&) = delete;
  AssetTree& operator=(const AssetTree&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path file(const std::string& relative) const { return root_ / relative; }
  void write(const std::string& relative, const std::string& text) const { std::ofstream(file(relative)) << text; }
  // The tree in place of the game's own assets, the generated ones after it.
  std::vector<std::string> roots() const {
    std::vector<std::string> r = saved_;
    r.front() = root_.string();
    return r;
  }

 private:
  std::vector<std::string> saved_;
  std::filesystem::path root_;
};

}  // namespace gametest
