// The drivable car: speed limit, brakes, reverse, steering, standing still.
#include <gtest/gtest.h>

#include <algorithm>

#include "CarScene.h"
#include "platform/core/Log.h"
#include "platform/vehicle/DriveControls.h"

namespace engine::testing {
namespace {

// Drives a simulated car in steps of 1/60 s and checks its speed, path, heading and wheel poses,
// mostly against the controller's own limits. Each driving test makes its own CarScene, whose
// constructor lets the car settle for 1.5 s before the test body starts. The engine must be
// started before the throttle has an effect, and an input once set stays in force over the
// following frames. Forward is -Z and right is +X; speed is negative in reverse.
TEST(VehicleCar, FullThrottleReachesTheSpeedLimitAndTheBrakesStopItSoon) {
  CarScene s;
  s.controller.StartEngine();
  s.controller.setInput({.throttle = 1});
  float fastest = 0;
  // Stepping frame by frame catches the peak speed; an overshoot that settles again would not show
  // in the final value.
  for (float t = 0; t < 25; t += kFrame) {
    s.world.frame(kFrame);
    fastest = std::max(fastest, s.controller.currentSpeed());
  }
  EXPECT_NEAR(s.controller.currentSpeed(), s.controller.maxSpeed, 1.0f);
  EXPECT_LE(fastest, s.controller.maxSpeed + 1.0f);

  glm::vec3 brakingFrom = s.position();
  s.controller.setInput({.brake = 1});
  float seconds = 0;
  // The 10 s cap ends the loop for a car that never slows, so the check below fails instead of the
  // test hanging.
  while (s.controller.currentSpeed() > 0.5f && seconds < 10) {
    s.world.frame(kFrame);
    seconds += kFrame;
  }
  // 80 km/h is 22 m/s; a firm stop takes under 3 s and 35 m.
  EXPECT_LT(seconds, 3.0f);
  EXPECT_LT(glm::distance(s.position(), brakingFrom), 35.0f);
  EXPECT_NEAR(s.position().y, 0.0f, 0.1f);  // still on its wheels
}

TEST(VehicleCar, PullingBackBrakesThenReversesUpToTheReverseLimit) {
  CarScene s;
  s.controller.StartEngine();
  s.drive({.throttle = 1}, 4);
  // Without real forward speed first, the run below would test reversing from rest and not the
  // braking before it.
  ASSERT_GT(s.controller.currentSpeed(), 20);
  s.controller.setInput({.throttle = -1});
  float slowest = 0;
  for (float t = 0; t < 20; t += kFrame) {
    s.world.frame(kFrame);
    slowest = std::min(slowest, s.controller.currentSpeed());
  }
  EXPECT_NEAR(s.controller.currentSpeed(), -s.controller.maxReverseSpeed, 1.0f);
  EXPECT_GE(slowest, -s.controller.maxReverseSpeed - 1.0f);
}

TEST(VehicleCar, WithTheEngineOffTheThrottleDoesNothing) {
  CarScene s;
  glm::vec3 start = s.position();
  s.drive({.throttle = 1}, 5);
  EXPECT_LT(std::abs(s.controller.currentSpeed()), 0.5f);
  EXPECT_LT(glm::distance(s.position(), start), 0.05f);
  s.controller.StartEngine();
  s.drive({.throttle = 1}, 2);
  EXPECT_GT(s.controller.currentSpeed(), 10);
}

TEST(VehicleCar, SteeringTurnsTheCarTheWayAsked) {
  struct Case {
    const char* name;
    float steer;
    float turn;  // sign of the heading change: left is positive
  };
  for (const Case& c : {Case{"right", 1, -1}, Case{"left", -1, 1}}) {
    SCOPED_TRACE(c.name);
    CarScene s;
    s.controller.StartEngine();
    s.drive({.throttle = 0.6f, .steer = c.steer}, 3);
    // For a right turn the heading falls, and times -1 it is positive. heading() wraps at half a
    // circle, so the drive must be short enough for the sign to hold.
    EXPECT_GT(heading(s.car.transform()) * c.turn, 0.5f);
    EXPECT_GT(s.position().x * -c.turn, 1.0f);  // a right turn goes towards +x
    EXPECT_NEAR(s.car.transform().up().y, 1.0f, 0.05f);  // leaning a little at most
  }
}

TEST(VehicleCar, StandsStillOnFlatGroundWithoutInput) {
  for (bool engineOn : {false, true}) {
    SCOPED_TRACE(engineOn ? "engine running" : "engine off");
    CarScene s;
    if (engineOn) s.controller.StartEngine();
    glm::vec3 start = s.position();
    float startHeading = heading(s.car.transform());
    s.world.runSeconds(10, kFrame);
    EXPECT_LT(glm::distance(s.position(), start), 0.01f);
    EXPECT_NEAR(heading(s.car.transform()), startHeading, 1e-3f);
  }
}

TEST(VehicleCar, KeyboardAndTouchControlsDriveTheCar) {
  struct Case {
    const char* name;
    Key key;
    DriveInput touch;
    float expectedSign;  // of the speed after two seconds
  };
  for (const Case& c : {Case{"W", Key::W, {}, 1}, Case{"up arrow", Key::UpArrow, {}, 1},
                        Case{"S", Key::S, {}, -1}, Case{"touch pedal", Key::None, {.throttle = 1}, 1}}) {
    SCOPED_TRACE(c.name);
    CarScene s;
    s.controller.StartEngine();
    // Input must be set after the scene exists, because the CarScene constructor clears both the
    // keys and the touch input. No setInput call is made: the controller has to pick these up
    // itself.
    if (c.key != Key::None) Input::press(c.key);
    TouchDriveInput::current() = c.touch;
    s.world.runSeconds(2, kFrame);
    EXPECT_GT(s.controller.currentSpeed() * c.expectedSign, 5.0f);
  }
}

TEST(VehicleCar, WheelChildrenSpinAndTheFrontOnesSteer) {
  CarScene s;
  const char* names[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
  Transform* wheels[4];
  // Nothing hands the wheels to the controller, so it has to find them among the car's children,
  // here added after the controller itself.
  for (int i = 0; i < 4; ++i) {
    GameObject& w = GameObject::Create(names[i]);
    w.transform().SetParent(&s.car.transform(), false);
    wheels[i] = &w.transform();
  }
  CarController& controller = s.controller;
  controller.StartEngine();
  controller.setInput({.throttle = 0.5f, .steer = 1});
  s.world.runSeconds(1, kFrame);

  const float halfTrack = controller.trackWidth / 2, halfBase = controller.wheelbase / 2;
  EXPECT_NEAR(wheels[0]->localPosition().x, -halfTrack, 1e-3f);
  EXPECT_NEAR(wheels[0]->localPosition().z, -halfBase, 1e-3f);
  EXPECT_NEAR(wheels[3]->localPosition().x, halfTrack, 1e-3f);
  EXPECT_NEAR(wheels[3]->localPosition().z, halfBase, 1e-3f);
  // Resting wheels touch the ground: hub one radius up.
  EXPECT_NEAR(s.car.transform().TransformPoint(wheels[2]->localPosition()).y, controller.wheelRadius, 0.05f);

  glm::quat before = wheels[2]->localRotation();
  s.world.frame(kFrame);
  // The dot product is the cosine of half the angle between the two rotations, so 0.99999 asks for
  // a little over half a degree in this one frame; abs is needed because q and -q are the same
  // rotation.
  EXPECT_LT(std::abs(glm::dot(before, wheels[2]->localRotation())), 0.99999f);  // rolling
  // Steering right turns the front wheels' rolling direction towards +x.
  auto rollingDirection = [](const Transform& w) {
    // Spinning turns the wheel about its axle and leaves the axle alone, so this direction shows
    // the steering by itself: an axle along +x gives -z, straight ahead.
    glm::vec3 axle = w.localRotation() * glm::vec3(1, 0, 0);
    return glm::cross(glm::vec3(0, 1, 0), axle);
  };
  EXPECT_GT(rollingDirection(*wheels[0]).x, 0.1f);
  EXPECT_NEAR(rollingDirection(*wheels[2]).x, 0.0f, 1e-4f);
}

TEST(VehicleCar, ControlModesRefuseUnknownValues) {
  MobileControls::setMode(MobileControls::kSteeringWheel);
  EXPECT_EQ(MobileControls::mode(), MobileControls::kSteeringWheel);
  LogCapture log;
  MobileControls::setMode(1);
  EXPECT_EQ(MobileControls::mode(), MobileControls::kSteeringWheel);
  EXPECT_TRUE(log.contains("Unknown mobile control mode 1; keeping 2"));
  // The mode is static and outlives this test, so it is put back.
  MobileControls::setMode(MobileControls::kButtons);
}

}  // namespace
}  // namespace engine::testing
