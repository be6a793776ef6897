// The pause menu's motion blur switch: it turns the setting off and on and
// says so in the player's language, and a setting stored earlier is what it
// shows at start.
#include <gtest/gtest.h>

#include "localization/LocalizationManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Widgets.h"
#include "support/GameWorld.h"
#include "effects/FastMotionBlur.h"

namespace {

constexpr const char* kSwitch = "Canvas/PauseMenu/Box/BlurSwitch";

// The switch wakes when the pause menu first opens.
void openPauseMenu(gametest::GameWorld& g) {
  g.click("Canvas/HUD/PauseButton");
  g.step(gametest::GameWorld::kFrame);
}

std::string onText() { return *LocalizationManager::GetInstance().GetValue("hud.blur_on"); }
std::string offText() { return *LocalizationManager::GetInstance().GetValue("hud.blur_off"); }

std::string label(gametest::GameWorld& g) {
  return g.object(std::string(kSwitch) + "/Label").GetComponent<engine::Text>()->text;
}

TEST(MotionBlurSwitch, PressingItTurnsTheBlurOffAndOnAndTheLabelFollows) {
  gametest::GameWorld g;
  g.startLevel(1);
  openPauseMenu(g);
  EXPECT_TRUE(FastMotionBlur::IsOn());
  EXPECT_EQ(label(g), onText());
  g.click(kSwitch);
  EXPECT_FALSE(FastMotionBlur::IsOn());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("motionBlur", -1), 0);
  EXPECT_EQ(label(g), offText());
  g.click(kSwitch);
  EXPECT_TRUE(FastMotionBlur::IsOn());
  EXPECT_EQ(label(g), onText());
}

TEST(MotionBlurSwitch, AStoredSettingIsWhatTheGameStartsWith) {
  gametest::GameWorld g({{"motionBlur", engine::PrefValue(0)}});
  g.startLevel(1);
  openPauseMenu(g);
  EXPECT_FALSE(FastMotionBlur::IsOn());
  EXPECT_EQ(label(g), offText());
}

// --no-blur: the label says what is in force, and a press turns the blur on
// for this run and for good.
TEST(MotionBlurSwitch, ARunWithoutBlurShowsItOffAndAPressTurnsItOn) {
  gametest::GameWorld g;
  FastMotionBlur::disableForThisRun();
  g.startLevel(1);
  openPauseMenu(g);
  EXPECT_TRUE(FastMotionBlur::Setting()) << "the stored setting stays as it was";
  EXPECT_EQ(label(g), offText());
  g.click(kSwitch);
  EXPECT_TRUE(FastMotionBlur::IsOn());
  EXPECT_TRUE(FastMotionBlur::Setting());
  EXPECT_EQ(label(g), onText());
  FastMotionBlur::disableForThisRun(false);
}

}  // namespace
