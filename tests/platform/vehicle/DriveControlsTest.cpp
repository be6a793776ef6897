// On-screen driving: buttons held by several fingers at once, the steering
// wheel's drag and spring back, and the switch between the two sets.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/UiTestSupport.h"
#include "platform/core/Log.h"
#include "platform/vehicle/DriveControls.h"
#include "platform/vehicle/CarController.h"

namespace engine::testing {
namespace {

// Lays out pedals and a steering wheel on a test canvas, puts fingers on them and reads the
// resulting drive input. A touch call just records where a finger is and whether it is down; the
// controls react in the next frame(), and their combined result is read from
// TouchDriveInput::current(). A finger stays down in later frames until a test lifts it. The
// switcher shows one of the two roots according to the static control mode, so a mode change also
// needs a frame before it can be seen.
struct DriveWorld : UiWorld {
  DriveWorld() {
    // The touch input and the mode are static and may hold values from an earlier test. The base
    // constructor has already run, so the canvas that widget() needs exists.
    TouchDriveInput::current() = {};
    MobileControls::setMode(MobileControls::kButtons);
    buttons = &widget("Buttons", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    wheelRoot = &widget("WheelRoot", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Pedals on the right, arrows on the left, 100x100 each.
    pedal("Left", "left", {-500, -250});
    pedal("Right", "right", {-380, -250});
    pedal("Brake", "brake", {380, -250});
    pedal("Gas", "gas", {500, -250});
    GameObject& w = widget("Wheel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}}, wheelRoot);
    w.AddComponent<Image>();
    wheel = &w.AddComponent<SteeringWheel>();
    auto& s = canvasObject->AddComponent<DriveControlsSwitcher>();
    s.buttonsRoot = buttons;
    s.wheelRoot = wheelRoot;
    switcher = &s;
  }
  void pedal(const char* name, const char* action, glm::vec2 at) {
    GameObject& g = widget(name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {100, 100}}, buttons);
    g.AddComponent<Image>();
    g.AddComponent<DriveButton>().action = action;
  }
  // Screen centre of a pedal given its canvas offset (the screen is the canvas here).
  static glm::vec2 at(glm::vec2 offset) { return glm::vec2(640, 360) + offset; }
  const DriveInput& input() const { return TouchDriveInput::current(); }

  GameObject* buttons = nullptr;
  GameObject* wheelRoot = nullptr;
  SteeringWheel* wheel = nullptr;
  DriveControlsSwitcher* switcher = nullptr;
};

TEST(DriveControls, SeveralFingersHoldSeveralButtonsAndLiftedOnesLetGo) {
  DriveWorld w;
  w.frame();
  w.touch(1, w.at({-500, -250}), true);  // left arrow
  w.touch(2, w.at({500, -250}), true);   // gas
  w.frame();
  EXPECT_FLOAT_EQ(-1.0f, w.input().steer);
  EXPECT_FLOAT_EQ(1.0f, w.input().throttle);

  w.touch(1, w.at({-500, -250}), false);
  // A held finger counts for the button it is over in this frame, not for the one it first
  // pressed; the steering wheel differs.
  w.touch(2, w.at({380, -250}), true);  // the gas finger slides onto the brake
  w.frame();
  EXPECT_FLOAT_EQ(0.0f, w.input().steer);
  EXPECT_FLOAT_EQ(-1.0f, w.input().throttle) << "the brake pedal brakes, then reverses, as the Down key";

  w.touch(2, w.at({0, 300}), true);  // off every button, still down
  w.frame();
  EXPECT_FLOAT_EQ(0.0f, w.input().throttle);
}

TEST(DriveControls, OpposedButtonsCancelAndAnUnknownActionIsReported) {
  DriveWorld w;
  LogCapture log;
  w.pedal("Odd", "jump", {0, -250});
  w.frame();
  EXPECT_TRUE(log.contains("DriveButton on 'Odd': unknown action 'jump' (left, right, gas, brake or nitro); it does nothing"));
  // Steering gets -1 and +1, the throttle -1 and +1, and the finger on 'Odd' adds nothing.
  for (int finger = 1; glm::vec2 at : {glm::vec2(-500, -250), glm::vec2(-380, -250), glm::vec2(380, -250),
                                       glm::vec2(500, -250), glm::vec2(0, -250)})
    w.touch(finger++, w.at(at), true);
  w.frame();
  EXPECT_FLOAT_EQ(0.0f, w.input().steer);
  EXPECT_FLOAT_EQ(0.0f, w.input().throttle);
}

TEST(DriveControls, TheNitroButtonHoldsTheBoostBesideTheGasAsShiftAndThePadDo) {
  DriveWorld w;
  w.pedal("Nitro", "nitro", {500, -100});
  w.frame();
  w.touch(1, w.at({500, -100}), true);
  w.touch(2, w.at({500, -250}), true);
  w.frame();
  EXPECT_TRUE(w.input().boost);
  EXPECT_FLOAT_EQ(1.0f, w.input().throttle);
  w.touch(1, w.at({500, -100}), false);
  w.frame();
  EXPECT_FALSE(w.input().boost);

  for (Key key : {Key::LeftShift, Key::RightShift, Key::GamepadA}) {
    Input::press(key);
    Input::beginFrame();
    EXPECT_TRUE(keyboardDriveInput().boost);
    // Boost from the keys must survive being combined with an input that has none.
    EXPECT_TRUE(combine(DriveInput{}, keyboardDriveInput()).boost);
    Input::release(key);
    Input::beginFrame();
    EXPECT_FALSE(keyboardDriveInput().boost);
  }
}

TEST(DriveControls, WheelTurnsWithTheDragUpToItsStopAndSpringsBack) {
  DriveWorld w;
  MobileControls::setMode(MobileControls::kSteeringWheel);
  w.frame();
  // Quarter turns clockwise around the centre, starting at the top.
  const glm::vec2 top(640, 480), right(760, 360), bottom(640, 240), left(520, 360);
  w.touch(1, top, true);
  w.frame();
  w.touch(1, right, true);
  w.frame();
  EXPECT_NEAR(90.0f, w.wheel->angle(), 0.01f);
  EXPECT_NEAR(0.2f, w.input().steer, 1e-4f) << "90 of 450 degrees to the right";
  glm::vec3 xAxis = w.wheel->transform().localRotation() * glm::vec3(1, 0, 0);
  EXPECT_NEAR(-1.0f, xAxis.y, 1e-4f) << "the picture turns clockwise: its right side points down";

  // From 90 the angle goes to 180, 270, 360 and 450, and the last two quarters are cut off at 450.
  for (glm::vec2 p : {bottom, left, top, right, bottom, left}) {
    w.touch(1, p, true);
    w.frame();
  }
  EXPECT_FLOAT_EQ(450.0f, w.wheel->angle()) << "stops at maxAngle";
  EXPECT_FLOAT_EQ(1.0f, w.input().steer);
  // The turns past the stop are not stored: otherwise 630 - 90 = 540 would still read 450 here.
  w.touch(1, bottom, true);  // back a quarter: turns back at once, no slack from the stop
  w.frame();
  EXPECT_NEAR(360.0f, w.wheel->angle(), 0.01f);

  w.touch(1, bottom, false);
  w.frame();
  float afterRelease = w.wheel->angle();
  EXPECT_LT(afterRelease, 360.0f);
  EXPECT_GT(afterRelease, 0.0f);
  w.world.runSeconds(1.0f, 1.0f / 60);
  EXPECT_FLOAT_EQ(0.0f, w.wheel->angle());
  EXPECT_FLOAT_EQ(0.0f, w.input().steer);

  // Another finger can take the wheel once the first has let go; a quarter anticlockwise is -90 /
  // 450 = -0.2.
  w.touch(2, top, true);
  w.frame();
  w.touch(2, left, true);
  w.frame();
  EXPECT_NEAR(-0.2f, w.input().steer, 1e-4f) << "anticlockwise steers left";
}

TEST(DriveControls, WheelIgnoresPressesThatStartOffIt) {
  DriveWorld w;
  MobileControls::setMode(MobileControls::kSteeringWheel);
  w.frame();
  // The wheel reaches up to y = 360 + 150 = 510, so this press at 700 misses it. Where the press
  // starts decides the grab.
  w.touch(1, {640, 700}, true);  // above the wheel
  w.frame();
  w.touch(1, {760, 360}, true);  // drags over it
  w.frame();
  EXPECT_FALSE(w.wheel->grabbed());
  EXPECT_FLOAT_EQ(0.0f, w.wheel->angle());
}

TEST(DriveControls, SwitcherFollowsTheModeAndHiddenControlsLetGo) {
  DriveWorld w;
  w.frame();
  EXPECT_TRUE(w.buttons->activeSelf());
  EXPECT_FALSE(w.wheelRoot->activeSelf());

  w.touch(1, w.at({500, -250}), true);  // gas held
  w.frame();
  EXPECT_FLOAT_EQ(1.0f, w.input().throttle);

  MobileControls::setMode(MobileControls::kSteeringWheel);
  w.frame();
  EXPECT_FALSE(w.buttons->activeSelf());
  EXPECT_TRUE(w.wheelRoot->activeSelf());
  // The finger is still down where the pedal was; the frame above hides the buttons, and the
  // throttle is checked after a second one.
  w.frame();
  EXPECT_FLOAT_EQ(0.0f, w.input().throttle) << "the hidden gas pedal no longer holds";

  MobileControls::setMode(MobileControls::kButtons);
  w.frame();
  EXPECT_TRUE(w.buttons->activeSelf());
  EXPECT_FALSE(w.wheelRoot->activeSelf());
}

}  // namespace
}  // namespace engine::testing
