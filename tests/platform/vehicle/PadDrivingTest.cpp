// Driving with a game pad: the sticks and triggers reach the car through the
// same input layer the backend feeds, with dead zones that keep a resting
// stick from creeping, and the pad adds to the keys rather than replacing them.
#include <gtest/gtest.h>

#include <cmath>

#include "CarScene.h"
#include "platform/core/Input.h"
#include "platform/vehicle/DriveControls.h"

namespace engine::testing {
namespace {

struct PadMappingCase {
  const char* what;
  float leftX, leftTrigger, rightTrigger;
  bool b;
  float steer, throttle;
  bool handbrake;
};

class PadInput : public ::testing::Test {
 protected:
  void SetUp() override { Input::reset(); }
  void TearDown() override { Input::reset(); }
};

TEST_F(PadInput, SticksTriggersAndButtonsMapToTheDriversWishes) {
  // Past the dead zone the rest of the travel spans the whole range:
  // halfway between the edge of the zone and full lock steers by a half.
  const float half = kPadStickDeadZone + (1 - kPadStickDeadZone) / 2;
  const PadMappingCase cases[] = {
      {"at rest", 0, 0, 0, false, 0, 0, false},
      {"a stick resting inside its dead zone", 0.9f * kPadStickDeadZone, 0, 0, false, 0, 0, false},
      {"full right", 1, 0, 0, false, 1, 0, false},
      {"half left past the dead zone", -half, 0, 0, false, -0.5f, 0, false},
      {"right trigger is the gas", 0, 0, 1, false, 0, 1, false},
      {"left trigger brakes, then reverses", 0, 1, 0, false, 0, -1, false},
      {"both triggers cancel", 0, 1, 1, false, 0, 0, false},
      {"B is the handbrake", 0, 0, 0, true, 0, 0, true},
  };
  for (const PadMappingCase& c : cases) {
    SCOPED_TRACE(c.what);
    Input::reset();
    Input::setPadAxis(PadAxis::LeftX, c.leftX);
    Input::setPadAxis(PadAxis::LeftTrigger, c.leftTrigger);
    Input::setPadAxis(PadAxis::RightTrigger, c.rightTrigger);
    if (c.b) Input::press(Key::GamepadB);
    Input::beginFrame();
    DriveInput in = keyboardDriveInput();
    EXPECT_NEAR(in.steer, c.steer, 1e-5f);
    EXPECT_NEAR(in.throttle, c.throttle, 1e-5f);
    EXPECT_EQ(in.handbrake, c.handbrake);
  }
}

TEST_F(PadInput, KeysAndPadAddUpWithinTheFullRangeAndAPulledPadLetsGo) {
  Input::setPadAxis(PadAxis::LeftX, 1);
  Input::setPadAxis(PadAxis::RightTrigger, 1);
  Input::press(Key::RightArrow);
  Input::press(Key::UpArrow);
  Input::beginFrame();
  DriveInput both = keyboardDriveInput();
  EXPECT_FLOAT_EQ(both.steer, 1);
  EXPECT_FLOAT_EQ(both.throttle, 1);
  // Out-of-range and broken readings are held to the axis's range.
  Input::setPadAxis(PadAxis::LeftTrigger, -1);
  EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftTrigger), 0);
  Input::setPadAxis(PadAxis::LeftX, std::nanf(""));
  EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftX), 0);
  Input::setPadAxis(PadAxis::LeftX, -3);
  EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftX), -1);

  Input::releasePadAxes();  // the backend's answer to a pad pulled out
  Input::release(Key::RightArrow);
  Input::release(Key::UpArrow);
  Input::beginFrame();
  DriveInput none = keyboardDriveInput();
  EXPECT_EQ(none.steer, 0);
  EXPECT_EQ(none.throttle, 0);
}

TEST(PadDriving, TheTriggerDrivesTheCarAndTheStickTurnsIt) {
  CarScene s;
  s.controller.StartEngine();
  glm::vec3 start = s.position();
  Input::setPadAxis(PadAxis::RightTrigger, 1);
  Input::setPadAxis(PadAxis::LeftX, 1);
  s.world.runSeconds(2.0f, kFrame);
  EXPECT_GT(s.controller.currentSpeed(), 5.0f);
  EXPECT_GT(glm::distance(s.position(), start), 3.0f);
  // Steering right turns the heading clockwise (it shrinks).
  EXPECT_LT(heading(s.car.transform()), -0.2f);
  Input::reset();
}

}  // namespace
}  // namespace engine::testing
