#pragma once
// A 1200 kg car on a large ground box (flat, or a ramp), settled on its wheels.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"

namespace engine::testing {

constexpr float kFrame = 1.0f / 60;

// Radians about +Y; 0 looks along -Z, turning left makes it grow.
inline float heading(const Transform& t) {
  glm::vec3 f = t.forward();
  return std::atan2(-f.x, -f.z);
}

struct CarScene {
  World world;
  GameObject& ground = GameObject::Create("Ground");
  GameObject& car = GameObject::Create("Car");
  Rigidbody& body;
  CarController& controller;

  // On a slope the ground rises ahead (-Z) by `slopeDegrees`.
  explicit CarScene(float slopeDegrees = 0)
      : body(car.AddComponent<Rigidbody>()), controller(car.AddComponent<CarController>()) {
    Input::reset();
    TouchDriveInput::current() = {};
    const glm::quat tilt = glm::angleAxis(glm::radians(slopeDegrees), glm::vec3(1, 0, 0));
    ground.transform().setRotation(tilt);
    ground.transform().setPosition(tilt * glm::vec3(0, -0.5f, 0));  // its top face through the origin
    ground.AddComponent<BoxCollider>().size = {4000, 1, 4000};
    // The origin is the ground under the car; the shell starts 0.2 m up.
    auto& shell = car.AddComponent<BoxCollider>();
    shell.size = {1.8f, 1.0f, 4.2f};
    shell.center = {0, 0.7f, 0};
    body.mass = 1200;
    car.transform().setPosition({0, 0.3f, 0});
    car.transform().setRotation(tilt);
    world.runSeconds(1.5f, kFrame);  // drop onto the wheels and settle
  }
  ~CarScene() { Input::reset(); }

  void drive(DriveInput in, float seconds) {
    controller.setInput(in);
    world.runSeconds(seconds, kFrame);
  }
  glm::vec3 position() const { return car.transform().position(); }
};

}  // namespace engine::testing
