// The chase camera: reads the target where it is drawn (interpolated), so it
// never shakes against it, and swings round at the same pace at any frame rate.
#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace engine::testing
