// Generates every picture the game loads (UI, icons, logo, world textures,
// age badges) into <out>/Resources/<name>.png. Deterministic: same bytes on
// every run.
#include "picture/PictureTool.h"
#include "picture/AppIcon.h"
#include "picture/Canvas.h"
#include "picture/Palette.h"
#include "picture/Icons.h"
#include "picture/Menu.h"
#include "picture/Textures.h"
#include "picture/Ui.h"
#include "picture/Wheels.h"

namespace {

using pic::Canvas;

// Pairs each output path with the function that draws it; main hands the whole table to
// pic::writePictures. Rows hold functions, not finished canvases, and drawings that need arguments
// are wrapped in lambdas so that every row is called the same way, without any. The arrows share
// one drawing turned counterclockwise in degrees: 0 points right, 90 up, 180 left, 270 down. For
// the hicolor icons the size stands both in the path and in the template argument, and nothing
// here ties the two together, so change them as a pair.
const pic::Picture kPictures[] = {
    {"UI/button", [] { return pic::glossyButton(pic::palette::blueLight, pic::palette::blue, pic::palette::blueDeep); }},
    {"UI/button_green",
     [] { return pic::glossyButton(pic::palette::greenLight, pic::palette::green, pic::palette::greenDeep); }},
    {"UI/button_red", [] { return pic::glossyButton(pic::palette::redLight, pic::palette::red, pic::palette::redDeep); }},
    {"UI/panel", pic::panel},
    {"UI/circle", pic::whiteCircle},
    {"UI/white", [] { return pic::flat(16, 16, pic::palette::white); }},
    {"UI/fade", [] { return pic::flat(16, 16, pic::palette::black); }},
    {"UI/star", pic::star},
    {"UI/coin", pic::coin},
    {"UI/clock", pic::stopwatch},
    {"UI/pause", pic::pauseButton},
    {"UI/arrow_left", [] { return pic::arrowButton(180); }},
    {"UI/arrow_right", [] { return pic::arrowButton(0); }},
    {"UI/arrow_up", [] { return pic::arrowButton(90); }},
    {"UI/arrow_down", [] { return pic::arrowButton(270); }},
    {"UI/pedal_gas", pic::gasPedal},
    {"UI/pedal_brake", pic::brakePedal},
    {"UI/nitro", pic::nitro},
    {"UI/steering_sedan", pic::sedanWheel},
    {"UI/steering_sports", pic::sportsWheel},
    {"UI/steering_muscle", pic::muscleWheel},
    {"UI/control_switch", pic::controlSwitch},
    {"UI/lock", pic::padlock},
    {"UI/loading_bar_bg", pic::loadingBarBackground},
    {"UI/loading_bar_fill", pic::loadingBarFill},
    {"UI/logo", pic::logo},
    {"UI/background", pic::menuBackground},
    {"Icons/carpark", pic::appIcon},
    {"Icons/hicolor/16x16/apps/carpark", pic::appIconSized<16>},
    {"Icons/hicolor/32x32/apps/carpark", pic::appIconSized<32>},
    {"Icons/hicolor/48x48/apps/carpark", pic::appIconSized<48>},
    {"Icons/hicolor/64x64/apps/carpark", pic::appIconSized<64>},
    {"Icons/hicolor/128x128/apps/carpark", pic::appIconSized<128>},
    {"Icons/hicolor/256x256/apps/carpark", pic::appIconSized<256>},
    {"Icons/hicolor/512x512/apps/carpark", pic::appIconSized<512>},
    {"Textures/asphalt", pic::asphaltTexture},
    {"Textures/grass", pic::grassTexture},
    {"Textures/concrete", pic::concreteTexture},
    {"Textures/motion_blur_mask", pic::motionBlurMask},
    {"Textures/facade", pic::facadeTexture},
    {"Textures/light_pool", pic::lightPool},
    {"Textures/headlight_beam", pic::headlightBeam},
    {"My/Textrues/8", [] { return pic::ageBadge("8", pic::palette::greenLight, pic::palette::green, pic::palette::greenDeep); }},
    {"My/Textrues/12", [] { return pic::ageBadge("12", pic::palette::blueLight, pic::palette::blue, pic::palette::blueDeep); }},
    {"My/Textrues/16",
     [] { return pic::ageBadge("16", pic::palette::goldLight, pic::palette::yellow, pic::palette::yellowDeep); }},
    {"My/Textrues/18", [] { return pic::ageBadge("18", pic::palette::redLight, pic::palette::red, pic::palette::redDeep); }},
};

}  // namespace

// The raw command line, this program's name and the table all go to writePictures, and what it
// returns becomes the exit status. A new picture therefore needs only a row above, and no change
// here. To have it tested as well, add its path and size to the separate table in
// tests/tools/GeneratedAssetsTest.cpp, which does not follow this one by itself.
int main(int argc, char** argv) { return pic::writePictures(argc, argv, "gen_pictures", kPictures); }
