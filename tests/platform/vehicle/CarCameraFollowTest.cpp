// The chase camera: reads the target where it is drawn (interpolated), so it
// never shakes against it, and swings round at the same pace at any frame rate.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "CarScene.h"
#include "platform/vehicle/CarCameraFollow.h"

namespace engine::testing {
namespace {

TEST(VehicleCamera, StaysExactlyBehindAMovingBodyAtAnyFrameRate) {
  for (float fps : {30.0f, 75.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    World world;
    GameObject& car = GameObject::Create("Car");
    car.AddComponent<SphereCollider>();
    auto& rb = car.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.setVelocity({0, 0, -20});  // 72 km/h straight ahead
    GameObject& camera = GameObject::Create("Camera");
    auto& follow = camera.AddComponent<CarCameraFollow>();
    follow.target = &car;
    float worst = 0;
    for (int i = 0; i < int(fps); ++i) {
      world.frame(1 / fps);
      glm::vec3 offset = camera.transform().position() - car.transform().position();
      worst = std::max(worst, glm::distance(offset, glm::vec3(0, follow.height, follow.distance)));
    }
    EXPECT_LT(worst, 1e-3f);  // one step of travel would be 0.4 m
    EXPECT_GT(glm::dot(camera.transform().forward(), glm::vec3(0, 0, -1)), 0.9f);
  }
}

TEST(VehicleCamera, SwingsAfterTheHeadingAtTheSamePaceAtAnyFrameRate) {
  for (float fps : {20.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    World world;
    GameObject& car = GameObject::Create("Car");
    GameObject& camera = GameObject::Create("Camera");
    auto& follow = camera.AddComponent<CarCameraFollow>();
    follow.target = &car;
    world.frame(1 / fps);  // placed behind, heading 0
    car.transform().setEulerAngles({0, 90, 0});  // turned left a quarter
    world.runSeconds(0.5f, 1 / fps);
    glm::vec3 back = camera.transform().position() - car.transform().position();
    float cameraHeading = std::atan2(back.x, back.z);
    float expected = float(M_PI / 2) * (1 - std::exp(-follow.smoothing * 0.5f));
    EXPECT_NEAR(cameraHeading, expected, 0.01f);
  }
}

// A car backing into a bay turns under the camera: the view must not swing
// round with it as it does when driving forward.
TEST(VehicleCamera, BarelySwingsWhileTheTargetBacksUpAndTurns) {
  auto lagAfterTurning = [](float metresPerSecondBack) {
    World world;
    GameObject& car = GameObject::Create("Car");
    GameObject& camera = GameObject::Create("Camera");
    auto& follow = camera.AddComponent<CarCameraFollow>();
    follow.target = &car;
    world.frame(kFrame);
    // Half a second of turning left a quarter while rolling along its heading.
    float yaw = 0;
    glm::vec3 p(0);
    for (int i = 0; i < 30; ++i) {
      yaw += float(M_PI / 2) / 30;
      glm::vec3 forward(-std::sin(yaw), 0, -std::cos(yaw));
      p -= forward * metresPerSecondBack * kFrame;
      car.transform().setPosition(p);
      car.transform().setEulerAngles({0, glm::degrees(yaw), 0});
      world.frame(kFrame);
    }
    return std::make_pair(yaw - follow.heading(), follow.reversing());
  };
  auto [forwardLag, forwardReversing] = lagAfterTurning(-3.0f);
  auto [reverseLag, reversing] = lagAfterTurning(3.0f);
  EXPECT_FALSE(forwardReversing);
  EXPECT_TRUE(reversing);
  // Forward the camera has caught up most of the turn; backing up it has
  // followed less than a fifth of it.
  EXPECT_LT(forwardLag, 0.9f);
  EXPECT_GT(reverseLag, 0.8f * float(M_PI / 2));
}

TEST(VehicleCamera, OverheadLooksStraightDownWithTheCarPointingUpTheScreen) {
  World world;
  GameObject& car = GameObject::Create("Car");
  car.transform().setPosition({5, 0, -3});
  car.transform().setEulerAngles({0, 30, 0});
  GameObject& camera = GameObject::Create("Camera");
  auto& follow = camera.AddComponent<CarCameraFollow>();
  follow.target = &car;
  follow.overhead = true;
  follow.height = 15;
  world.frame(kFrame);
  const Transform& t = camera.transform();
  EXPECT_NEAR(glm::distance(t.position(), glm::vec3(5, 15, -3)), 0, 1e-4f);
  EXPECT_NEAR(glm::dot(t.forward(), glm::vec3(0, -1, 0)), 1, 1e-5f);
  EXPECT_NEAR(glm::dot(t.up(), car.transform().forward()), 1, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
