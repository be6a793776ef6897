// UI objects as scene files author them: every widget field that matters can
// be written in JSON and arrives in the component.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/Registration.h"
#include "platform/data/SceneFile.h"
#include "platform/vehicle/DriveControls.h"
#include "platform/vehicle/CarController.h"

namespace engine::testing {
namespace {

TEST(UiAuthoring, ImagesTextsAndCanvasesLoadFromSceneJson) {
  // The "type" names in the JSON are looked up among registered components, so this has to come
  // before the object is built.
  registerPlatformComponents();
  UiWorld w;
  GameObject* root = instantiateObjectJson(Json::parse(R"({
    "name": "Hud",
    "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1, "sortingOrder": 2}],
    "children": [
      {"name": "Timer", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [90, 90]},
        {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0.4, "preserveAspect": true}]},
      {"name": "Clock", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 60]},
        {"type": "Text", "text": "01:23", "fontSize": 40, "alignment": "UpperRight", "outline": true, "bold": true, "wrap": false}]}
    ]})"),
                                           "test");
  ASSERT_NE(nullptr, root);
  auto* canvas = root->GetComponent<Canvas>();
  ASSERT_NE(nullptr, canvas);
  EXPECT_EQ(glm::vec2(1920, 1080), canvas->referenceResolution);
  EXPECT_EQ(2, canvas->sortingOrder);

  // Find() is dereferenced unchecked: a renamed or lost child crashes the test here instead of
  // failing an assertion.
  auto* image = root->transform().Find("Timer")->gameObject().GetComponent<Image>();
  ASSERT_NE(nullptr, image);
  EXPECT_EQ(ImageType::Filled, image->type);
  EXPECT_EQ(FillMethod::Radial360, image->fillMethod);
  EXPECT_FLOAT_EQ(0.4f, image->fillAmount);
  EXPECT_TRUE(image->preserveAspect);

  auto* text = root->transform().Find("Clock")->gameObject().GetComponent<Text>();
  ASSERT_NE(nullptr, text);
  EXPECT_EQ("01:23", text->text);
  EXPECT_EQ(TextAnchor::UpperRight, text->alignment);
  EXPECT_TRUE(text->outline && text->bold && !text->wrap);

  // Matching the height: a 1280x720 screen shows the 1920x1080 canvas at 2/3.
  auto rect = w.ui().screenRect(image->gameObject());
  ASSERT_TRUE(rect.has_value());
  // The authored size of 90 becomes 90 x 2/3 = 60 pixels. Anchors and pivot are all at the top
  // right corner, so the right edge sits at 1280 and x is 1280 - 60 = 1220.
  EXPECT_NEAR(60.0f, rect->width, 1e-3f);
  EXPECT_NEAR(1280.0f - 60.0f, rect->x, 1e-3f);
}

TEST(UiAuthoring, DriveControlsAndTheirSwitcherLoadFromSceneJson) {
  registerPlatformComponents();
  UiWorld w;
  // The mode is shared by the process. It is set before the frame below so that the switcher has a
  // definite choice to apply, and the last line of the test returns it to buttons for whatever
  // runs next.
  MobileControls::setMode(MobileControls::kSteeringWheel);
  GameObject* root = instantiateObjectJson(Json::parse(R"({
    "name": "Hud",
    "components": [{"type": "Canvas"},
                   {"type": "DriveControlsSwitcher", "buttonsRoot": "Hud/Buttons", "wheelRoot": "Hud/Wheel"}],
    "children": [
      {"name": "Buttons", "children": [
        {"name": "Left", "components": [{"type": "Image"}, {"type": "DriveButton", "action": "left"}]}]},
      {"name": "Wheel", "components": [
        {"type": "Image"}, {"type": "SteeringWheel", "maxAngle": 540, "returnSpeed": 720, "wheel": "Hud/Wheel/Picture"}],
       "children": [{"name": "Picture"}]}
    ]})"),
                                           "test");
  ASSERT_NE(nullptr, root);
  // Loading alone does not show the choice: one frame lets the switcher run and turn the unused
  // root off.
  w.frame();
  GameObject& buttons = root->transform().Find("Buttons")->gameObject();
  GameObject& wheelObject = root->transform().Find("Wheel")->gameObject();
  EXPECT_FALSE(buttons.activeSelf()) << "the switcher found its roots by path";
  EXPECT_TRUE(wheelObject.activeSelf());
  // An inactive object keeps its components, so the button can still be found and inspected under
  // the root that was switched off.
  EXPECT_EQ("left", buttons.transform().Find("Left")->gameObject().GetComponent<DriveButton>()->action);
  auto* wheel = wheelObject.GetComponent<SteeringWheel>();
  ASSERT_NE(nullptr, wheel);
  EXPECT_FLOAT_EQ(540.0f, wheel->maxAngle);
  EXPECT_FLOAT_EQ(720.0f, wheel->returnSpeed);
  // The scene names the picture by path, "Hud/Wheel/Picture", while the component holds an object
  // handle. Comparing with the child's own handle shows that the path was resolved to that very
  // object, which is a child of the wheel itself.
  EXPECT_EQ(wheelObject.transform().Find("Picture")->gameObject().handle(), wheel->wheel);
  MobileControls::setMode(MobileControls::kButtons);
}

}  // namespace
}  // namespace engine::testing
