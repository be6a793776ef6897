// Generates the prize wheel's pictures into <out>/Resources/Wheel/<name>.png.
// Deterministic: same bytes on every run.
#include "picture/PictureTool.h"
#include "picture/PrizeWheel.h"

namespace {

// Each row pairs an output name, folder included, with a function taking no arguments; the lambdas
// fix the argument of painters that need one, so coinPile serves three pictures, with 1, 3 and 6.
const pic::Picture kPictures[] = {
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

// The process exit status is whatever writePictures returns.
int main(int argc, char** argv) { return pic::writePictures(argc, argv, "gen_wheel_pictures", kPictures); }
