// Layout: anchors, pivot, sizeDelta and anchored position inside the parent;
// the canvas scaled from its reference resolution; draw order for hits.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "UiTestSupport.h"
#include "platform/ui/UiLayout.h"

namespace engine::testing {
namespace {

// Builds widgets in a UiWorld and compares the pixel rectangles and hits that UiSystem reports
// with figures worked out by hand. Rectangles start at the lower left corner, with y growing
// upwards. The tests ask for rectangles and hits without running a frame, so the answers must
// reflect the objects as they stand at the call. The screen size is shared state set by the
// UiWorld constructor, so a test that needs another size makes a new world.
void expectRect(const Rect& want, const std::optional<Rect>& got, const std::string& what) {
  // A fatal assertion in a helper returns from the helper alone: the empty optional is not read
  // below, and the calling test goes on with its next case.
  ASSERT_TRUE(got.has_value()) << what;
  EXPECT_NEAR(want.x, got->x, 0.02f) << what;
  EXPECT_NEAR(want.y, got->y, 0.02f) << what;
  EXPECT_NEAR(want.width, got->width, 0.02f) << what;
  EXPECT_NEAR(want.height, got->height, 0.02f) << what;
}

struct LayoutCase {
  const char* name;
  Placement placement;
  // Read as x, y, width, height: the top bar at 1280x720 starts at 720 - 80 = 640. At 2560x720 the
  // centred square is 100 * 1.41421 = 141.42 wide, and its left edge is 1280 - 70.71 = 1209.29.
  Rect at1280x720, at1920x1080, at2560x720;  // pixels; the canvas is 1280x720, match 0.5
};

// At 1920x1080 the canvas scales by 1.5; at 2560x720 by sqrt(2) (the width
// doubles, the height stays, blended half way in log space).
const LayoutCase kCases[] = {
    {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}},
     {590, 310, 100, 100}, {885, 465, 150, 150}, {1209.29f, 289.29f, 141.42f, 141.42f}},
    {"bottom left, moved", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}},
     {10, 20, 200, 50}, {15, 30, 300, 75}, {14.14f, 28.28f, 282.84f, 70.71f}},
    {"top right, pivot in the corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}},
     {1170, 670, 100, 40}, {1755, 1005, 150, 60}, {2404.44f, 649.29f, 141.42f, 56.57f}},
    {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}},
     {20, 10, 1240, 700}, {30, 15, 1860, 1050}, {28.28f, 14.14f, 2503.43f, 691.72f}},
    {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}},
     {0, 640, 1280, 80}, {0, 960, 1920, 120}, {0, 606.86f, 2560, 113.14f}},
};

TEST(UiLayout, AnchorsPivotSizeAndCanvasScaleAtThreeWindowSizes) {
  for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(2560, 720)}) {
    UiWorld w(screen);
    for (const LayoutCase& c : kCases) {
      GameObject& g = w.widget(c.name, c.placement);
      const Rect& want = screen.x == 1280 ? c.at1280x720 : screen.x == 1920 ? c.at1920x1080 : c.at2560x720;
      expectRect(want, w.ui().screenRect(g), std::string(c.name) + " at " + std::to_string(screen.x));
    }
  }
}

TEST(UiLayout, MatchChoosesWidthHeightOrTheLogBlend) {
  struct {
    float match, scale;
  } cases[] = {{0.0f, 2.0f}, {1.0f, 1.0f}, {0.5f, 1.41421f}, {0.25f, 1.68179f}};
  for (auto c : cases)
    EXPECT_NEAR(c.scale, canvasScale({2560, 720}, {1280, 720}, c.match), 1e-4f) << "match " << c.match;
  EXPECT_FLOAT_EQ(1.0f, canvasScale({1280, 720}, {0, 0}, 0.5f)) << "a bad reference size leaves pixels as they are";
}

// The last argument caps the blend at the height ratio. For 1200x450 the ratios are 0.9375 and
// 0.625, whose blend 0.766 is cut to 0.625; for 720x1280 they are 0.5625 and 1.778, whose blend
// 1.0 is kept.
TEST(UiLayout, KeepingTheReferenceHeightCapsTheScaleAtTheHeightRatioOnly) {
  struct {
    glm::vec2 screen;
    float scale;
  } cases[] = {
      {{1200, 450}, 0.625f},    // wide and short: the height ratio, not the blend (0.766)
      {{2560, 720}, 1.0f},      // wider only: the reference height exactly
      {{720, 1280}, 1.0f},      // portrait: the blend is below the height ratio and stays
      {{1920, 1080}, 1.5f},     // the reference shape: unchanged
  };
  for (auto c : cases)
    EXPECT_NEAR(c.scale, canvasScale(c.screen, {1280, 720}, 0.5f, true), 1e-4f) << c.screen.x << "x" << c.screen.y;
}

TEST(UiLayout, ChildrenSitInTheirParentAndPlainObjectsFillIt) {
  UiWorld w;
  GameObject& panel = w.widget("Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}});
  GameObject& plain = GameObject::Create("Group");  // no RectTransform
  plain.transform().SetParent(&panel.transform(), false);
  GameObject& icon = w.widget("Icon", {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}}, &plain);
  // Anchors from 0.5 to 1 take the right half of the panel's 1240: x = 20 + 620 = 640, width 620.
  GameObject& half = w.widget("Half", {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &panel);

  expectRect({20, 10, 1240, 700}, w.ui().screenRect(plain), "a plain object fills its parent");
  expectRect({25, 15, 10, 10}, w.ui().screenRect(icon), "child of the plain object");
  expectRect({640, 10, 620, 700}, w.ui().screenRect(half), "right half of the panel");

  // The icon is two levels below the panel, so this checks that inactivity passes down through the
  // group.
  panel.SetActive(false);
  EXPECT_FALSE(w.ui().screenRect(icon).has_value()) << "inactive subtrees are not laid out";
  GameObject& loose = GameObject::Create("Loose");
  loose.AddComponent<RectTransform>();
  EXPECT_FALSE(w.ui().screenRect(loose).has_value()) << "objects outside any canvas are not laid out";
}

TEST(UiLayout, LaterSiblingsAndHigherSortingOrderAreOnTop) {
  UiWorld w;
  GameObject& under = w.widget("Under", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
  under.AddComponent<Image>();
  GameObject& over = w.widget("Over", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {200, 200}});
  over.AddComponent<Image>();
  // Under spans x 540 to 740 and Over 590 to 790, so 660 lies in both and 560 in Under alone.
  EXPECT_EQ(&over, w.ui().hitTest({660, 360})->object);
  EXPECT_EQ(&under, w.ui().hitTest({560, 360})->object);

  // A canvas made later but sorted lower stays below; sorted higher, above.
  GameObject& popupRoot = GameObject::Create("Popup");
  Canvas& popup = popupRoot.AddComponent<Canvas>();
  popup.sortingOrder = -1;
  GameObject& sheet = GameObject::Create("Sheet");
  sheet.transform().SetParent(&popupRoot.transform(), false);
  sheet.AddComponent<Image>();  // no RectTransform: fills the whole popup canvas
  EXPECT_EQ(&over, w.ui().hitTest({660, 360})->object);
  EXPECT_EQ(&sheet, w.ui().hitTest({10, 10})->object);
  popup.sortingOrder = 1;
  EXPECT_EQ(&sheet, w.ui().hitTest({660, 360})->object);
}

TEST(UiLayout, RotationTurnsTheRectangleAboutItsPivot) {
  UiWorld w;
  GameObject& bar = w.widget("Bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20}});
  bar.AddComponent<Image>();
  bar.transform().setLocalEulerAngles({0, 0, 90});
  // The bar covered x 540 to 740 and y 350 to 370; a quarter turn about its centre (640, 360)
  // makes that x 630 to 650 and y 260 to 460. Each point below lies in one of these and outside
  // the other.
  expectRect({630, 260, 20, 200}, w.ui().screenRect(bar), "bounds of the turned bar");
  EXPECT_TRUE(w.ui().hitTest({640, 450}).has_value()) << "the bar now reaches up";
  EXPECT_FALSE(w.ui().hitTest({730, 360}).has_value()) << "and no longer sideways";
}

}  // namespace
}  // namespace engine::testing
