#pragma once
// Points the asset lookup at a test's fixture folders and gives the old roots
// back however the test ends: a failed assertion returns early, and the next
// test in the same program must not read this one's files.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Resources.h"

namespace gametest {

class ScopedAssetRoots {
 public:
  enum Mode { InFront, Only };  // before the game's own roots, or instead of them
  explicit ScopedAssetRoots(std::vector<std::string> roots, Mode mode = InFront)
      : saved_(engine::Resources::assetRoots()) {
    if (mode == InFront) roots.insert(roots.end(), saved_.begin(), saved_.end());
    engine::Resources::setAssetRoots(std::move(roots));
  }
  ~ScopedAssetRoots() { engine::Resources::setAssetRoots(saved_); }
  ScopedAssetRoots(const ScopedAssetRoots&) = delete;
  ScopedAssetRoots& operator=(const ScopedAssetRoots&) = delete;

  // Swaps the roots again; the ones saved at construction still come back.
  void only(std::vector<std::string> roots) { engine::Resources::setAssetRoots(std::move(roots)); }

 private:
  std::vector<std::string> saved_;
};

}  // namespace gametest
