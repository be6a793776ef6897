// Clicks: press and release on the same usable button calls its listeners in
// order; everything else (outside, disabled, blocked, dragged off) does not.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "UiTestSupport.h"
#include "platform/core/Log.h"

namespace engine::testing {
namespace {

// A 200x100 button centred on the 1280x720 screen: pixels 540..740 x 310..410.
struct OneButton : UiWorld {
  // The listeners push different numbers so that their order can be checked. They capture this, so
  // a OneButton must stay where it was built.
  OneButton() : target(button("Play", {0, 0}, {200, 100})) {
    target.onClick.AddListener([this] { calls.push_back(1); });
    target.onClick.AddListener([this] { calls.push_back(2); });
  }
  Button& target;
  std::vector<int> calls;
};

TEST(UiClick, InsideTheBorderClicksListenersInOrderAndOnePixelOutsideDoesNot) {
  struct {
    glm::vec2 point;
    bool clicks;
  } cases[] = {
      {{640, 360}, true},  {{540, 310}, true},  {{740, 410}, true},  // centre and corners on the border
      {{539, 360}, false}, {{741, 360}, false}, {{640, 309}, false}, {{640, 411}, false},
  };
  // Each point gets a new world, so no calls or press state carry over. The border itself belongs
  // to the button: 740 and 410 click, 741 and 411 do not.
  for (auto c : cases) {
    OneButton w;
    w.click(c.point);
    EXPECT_EQ(c.clicks ? (std::vector<int>{1, 2}) : (std::vector<int>{}), w.calls)
        << "at " << c.point.x << "," << c.point.y;
  }
}

TEST(UiClick, UnusableButtonsIgnoreClicks) {
  {
    OneButton w;
    w.target.interactable = false;
    w.click({640, 360});
    EXPECT_TRUE(w.calls.empty()) << "not interactable";
  }
  {
    OneButton w;
    // The group is stretched over the whole screen, so the button stays under the click after it
    // is moved into the group, and only the group's setting can stop it.
    GameObject& group = w.widget("Locked", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    group.AddComponent<CanvasGroup>().interactable = false;
    w.target.gameObject().transform().SetParent(&group.transform(), false);
    w.click({640, 360});
    EXPECT_TRUE(w.calls.empty()) << "under a CanvasGroup that is not interactable";
    EXPECT_FALSE(w.ui().usable(w.target));
  }
  {
    OneButton w;
    // The press lands while the button is still usable, so this shows that the release checks
    // again.
    w.mouseDown({640, 360});
    w.target.interactable = false;  // switched off while held
    w.mouseUp({640, 360});
    EXPECT_TRUE(w.calls.empty()) << "turned off between press and release";
  }
}

TEST(UiClick, PressAndReleaseMustLandOnTheSameButton) {
  OneButton w;
  // Centred 300 pixels to the right of the first button, so it spans x 890 to 990 and the point
  // (940, 360) is its middle.
  Button& other = w.button("Other", {300, 0}, {100, 100});
  int otherCalls = 0;
  other.onClick.AddListener([&] { ++otherCalls; });

  w.mouseDown({640, 360});
  // The pointer moves while the button is still held, and a frame must pass before the look is
  // updated.
  Input::setMousePosition({900, 700});
  w.frame();
  EXPECT_TRUE(w.target.hovered == false && w.target.pressed == false) << "dragged off: no press look";
  w.mouseUp({900, 700});
  w.mouseDown({640, 360});
  w.mouseUp({940, 360});  // released on the other button
  w.mouseDown({940, 360});
  w.mouseUp({640, 360});  // pressed on the other, released on this one
  EXPECT_TRUE(w.calls.empty());
  EXPECT_EQ(0, otherCalls);
}

TEST(UiClick, TopmostRaycastTargetDecidesUnlessItsGroupLetsHitsThrough) {
  OneButton w;
  // A label on the button belongs to it; a cover above it takes the press.
  GameObject& label = w.widget("Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &w.target.gameObject());
  label.AddComponent<Text>().text = "Play";
  w.click({640, 360});
  EXPECT_EQ((std::vector<int>{1, 2}), w.calls) << "a click on the label clicks its button";

  // Created after the button and so above it. The image has no button of its own or above it, so a
  // press that lands on it goes nowhere.
  GameObject& cover = w.widget("Cover", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  cover.AddComponent<Image>();
  w.calls.clear();
  w.click({640, 360});
  EXPECT_TRUE(w.calls.empty()) << "a full-screen image above blocks the button";

  CanvasGroup& group = cover.AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  w.click({640, 360});
  EXPECT_EQ((std::vector<int>{1, 2}), w.calls) << "its group lets hits through";

  // Blocking is switched on again so that the next click gets through by the image's own setting
  // alone.
  group.blocksRaycasts = true;
  cover.GetComponent<Image>()->raycastTarget = false;
  w.calls.clear();
  w.click({640, 360});
  EXPECT_EQ((std::vector<int>{1, 2}), w.calls) << "not a raycast target";
}

TEST(UiClick, TouchesClickLikeTheMouseAndTapsShorterThanAFrameCount) {
  OneButton w;
  w.touch(3, {600, 350}, true);
  w.frame();
  EXPECT_TRUE(w.target.pressed && w.target.hovered);
  // The finger lifts 10 pixels from where it landed; a click needs the same button, not the same
  // point.
  w.touch(3, {610, 350}, false);
  w.frame();
  EXPECT_EQ((std::vector<int>{1, 2}), w.calls);
  EXPECT_FALSE(w.target.pressed || w.target.hovered) << "a lifted finger leaves no look behind";

  w.calls.clear();
  // Press and release both arrive before a frame has run, so the click is lost if only the
  // finger's state at the frame is looked at.
  w.touch(4, {640, 360}, true);
  w.touch(4, {640, 360}, false);  // down and up before the next frame
  w.frame();
  EXPECT_EQ((std::vector<int>{1, 2}), w.calls);
}

TEST(UiClick, MouseHoverAndPressLooks) {
  OneButton w;
  Input::setMousePosition({640, 360});
  w.frame();
  EXPECT_TRUE(w.target.hovered);
  EXPECT_FALSE(w.target.pressed);
  w.mouseDown({640, 360});
  EXPECT_TRUE(w.target.pressed);
  // The mouse button is still down here, so leaving the button must clear the pressed look without
  // a release.
  Input::setMousePosition({100, 100});
  w.frame();
  EXPECT_FALSE(w.target.hovered || w.target.pressed);
}

TEST(UiClick, AListenerThatThrowsIsLoggedAndTheFrameGoesOn) {
  OneButton w;
  // Removes the two recording listeners, so the throwing one is alone.
  w.target.onClick.RemoveAllListeners();
  w.target.onClick.AddListener([] { throw std::runtime_error("listener broke"); });
  LogCapture log;
  w.click({640, 360});
  EXPECT_TRUE(log.contains("Button.onClick on 'Play': listener broke"));
  // Another frame must run normally after the exception was caught and logged under the button's
  // name.
  w.frame();
}

}  // namespace
}  // namespace engine::testing
