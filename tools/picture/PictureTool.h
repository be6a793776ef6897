#pragma once
// The main() of a picture generator: writes every picture of its table as
// <out>/Resources/<name>.png and says which ones could not be written.
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "Canvas.h"

namespace pic {

struct Picture {
  const char* name;  // resource path without extension
  Canvas (*make)();
};

inline int writePictures(int argc, char** argv, const char* tool, std::span<const Picture> pictures) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = std::filesystem::path(argv[1]) / "Resources";
  int failures = 0;
  for (const Picture& p : pictures) {
    const std::filesystem::path file = root / (std::string(p.name) + ".png");
    if (!p.make().savePng(file)) {
      std::fprintf(stderr, "%s: cannot write %s\n", tool, file.string().c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace pic
