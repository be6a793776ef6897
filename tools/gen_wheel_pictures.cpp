// Generates the prize wheel's pictures into <out>/Resources/Wheel/<name>.png.
// Deterministic: same bytes on every run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "picture/PrizeWheel.h"

namespace {

struct Picture {
  const char* name;
  pic::Canvas (*make)();
};

const Picture kPictures[] = {
    {"Wheel/disc", [] { return pic::wheelDisc(8); }},
    {"Wheel/hub", pic::wheelHub},
    {"Wheel/pointer", pic::wheelPointer},
    {"Wheel/coins_1", [] { return pic::coinPile(1); }},
    {"Wheel/coins_3", [] { return pic::coinPile(3); }},
    {"Wheel/coins_6", [] { return pic::coinPile(6); }},
    {"Wheel/chest", pic::treasureChest},
    {"Wheel/shine", pic::prizeShine},
    {"Wheel/tile", pic::hexTile},
    {"Wheel/gift", pic::giftBox},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = std::filesystem::path(argv[1]) / "Resources";
  int failures = 0;
  for (const Picture& p : kPictures) {
    const std::filesystem::path file = root / (std::string(p.name) + ".png");
    if (!p.make().savePng(file)) {
      std::fprintf(stderr, "gen_wheel_pictures: cannot write %s\n", file.string().c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
