#pragma once
// A 1200 kg car on a large flat ground box, settled on its wheels.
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

  CarScene() : body(car.AddComponent<Rigidbody>()), controller(car.AddComponent<CarController>()) {
    Input::reset();
    TouchDriveInput::current() = {};
    ground.transform().setPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {4000, 1, 4000};
    // The origin is the ground under the car; the shell starts 0.2 m up.
    auto& shell = car.AddComponent<BoxCollider>();
    shell.size = {1.8f, 1.0f, 4.2f};
    shell.center = {0, 0.7f, 0};
    body.mass = 1200;
    car.transform().setPosition({0, 0.3f, 0});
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
