// The graphics settings: the buttons step through the choices and say which
// is on, and the next level starts with them (the sun's shadows, the 3D
// view's render scale).
#include <gtest/gtest.h>

#include "effects/GraphicsQuality.h"
#include "gameplay/GameManager.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Widgets.h"
#include "support/GameWorld.h"
#include "support/MenuPath.h"

namespace {

// Clicks the graphics panel's buttons and, after each click, compares the label on screen with
// what GraphicsQuality reports. Level 1 is then started to see the choices arrive on the Sun light
// and the car camera. The second test starts the same level with no button pressed, which fixes
// the authored values that the first test must move away from.
const std::string kBox = "Canvas/GraphicsPanel/Box/";

std::string label(gametest::GameWorld& g, const std::string& row) {
  return g.object(kBox + row + "/Choice/Label").GetComponent<engine::Text>()->text;
}

}  // namespace

TEST(GraphicsQuality, TheChoicesStepAndTheNextLevelStartsWithThem) {
  gametest::GameWorld g;
  ASSERT_TRUE(gametest::openSettingsPanel(g, "GraphicsButton", "Canvas/GraphicsPanel"));
  const std::string levelDefault = label(g, "ScaleRow");
  const std::string on = label(g, "ShadowsRow");

  g.clickOnScreen(kBox + "ShadowsRow/Choice");
  EXPECT_FALSE(GraphicsQuality::shadows());
  EXPECT_NE(label(g, "ShadowsRow"), on);
  struct Step {
    int percent;
    const char* shown;
  };
  // The fourth click shows that the choices wrap round after 100%. It also leaves 75% chosen,
  // which the camera check below expects as 0.75, a value apart from the level's own 0.5.
  for (Step s : {Step{75, "75%"}, Step{50, "50%"}, Step{100, "100%"}, Step{75, "75%"}}) {
    g.clickOnScreen(kBox + "ScaleRow/Choice");
    EXPECT_EQ(GraphicsQuality::renderScalePercent(), s.percent);
    EXPECT_EQ(label(g, "ScaleRow"), s.shown);
  }
  EXPECT_NE(levelDefault, "75%");

  // Started after the clicks, because the choices are checked on a level that begins with them.
  g.startLevel(1);
  EXPECT_EQ(g.object("Sun").GetComponent<engine::Light>()->shadows, engine::LightShadows::None);
  EXPECT_FLOAT_EQ(g.object("CarCamera").GetComponent<engine::Camera>()->renderScale, 0.75f);
}

TEST(GraphicsQuality, UntouchedTheLevelKeepsItsOwnShadowsAndScale) {
  gametest::GameWorld g;
  g.startLevel(1);
  EXPECT_NE(g.object("Sun").GetComponent<engine::Light>()->shadows, engine::LightShadows::None);
  EXPECT_FLOAT_EQ(g.object("CarCamera").GetComponent<engine::Camera>()->renderScale, 0.5f);
}
