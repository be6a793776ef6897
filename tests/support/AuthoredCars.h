#pragma once
// The player cars of the gameplay scene as authored (body, shell, controller,
// nitro), rebuilt alone on a long flat straight: how each car drives, without
// the level around it.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include "gameplay/QZ_GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/data/LoadContext.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "support/GameWorld.h"
#include "nitro/NitroControls.h"
#include "nitro/NitroVell.h"

namespace gametest {

// A component's authored fields, as the scene gave them.
template <class T>
engine::Json authored(const T& c) {
  return engine::recordTable<T>().save(&c);
}
template <class T>
void author(T& c, const engine::Json& fields) {
  engine::LoadContext ctx("test");
  engine::recordTable<T>().load(&c, fields, ctx, true);
  ASSERT_TRUE(ctx.ok());
}

struct AuthoredCar {
  std::string name;
  engine::Json body, shell, controller, nitro;
};

// Every car of the scene's playableCars, in their order (the car positions).
inline std::vector<AuthoredCar> authoredCars() {
  std::vector<AuthoredCar> cars;
  GameWorld game;
  game.startLevel(1, 0);
  for (const auto& handle : game.controller().playableCars) {
    engine::GameObject* car = handle.get();
    if (!car) {
      ADD_FAILURE() << "a playable car is missing from the scene";
      continue;
    }
    AuthoredCar a{car->name(), authored(*car->GetComponent<engine::Rigidbody>()),
                  authored(*car->GetComponent<engine::BoxCollider>()),
                  authored(*car->GetComponent<engine::CarController>()), authored(*car->GetComponent<NitroVell>())};
    EXPECT_TRUE(car->GetComponent<NitroControl>()) << a.name;
    // Flames and sound are the scene's business; here only the push counts.
    a.nitro.erase("nitroGroup");
    a.nitro.erase("nitroAudioSource");
    cars.push_back(std::move(a));
  }
  return cars;
}

// One authored car settled on a ground 6 km long, facing -Z, at z = 2900; on a
// slope (rising ahead) it stands at the middle, z = 0.
struct CarOnStraight {
  static constexpr float kFrame = 1.0f / 60;
  engine::World world;
  engine::GameObject& car;
  engine::Rigidbody& body;
  engine::CarController& controller;
  NitroVell& nitro;

  explicit CarOnStraight(const AuthoredCar& a, float slopeDegrees = 0)
      : car(makeGround(a.name, slopeDegrees)), body(car.AddComponent<engine::Rigidbody>()),
        controller(addController(car, body, a)), nitro(car.AddComponent<NitroVell>()) {
    author(nitro, a.nitro);
    car.AddComponent<NitroControl>();
    car.transform().setPosition({0, 0.3f, slopeDegrees == 0 ? 2900.0f : 0.0f});
    car.transform().setRotation(glm::angleAxis(glm::radians(slopeDegrees), glm::vec3(1, 0, 0)));
    world.runSeconds(1.5f, kFrame);  // drop onto the wheels and settle
  }
  ~CarOnStraight() {
    engine::Input::reset();
    engine::TouchDriveInput::current() = {};
  }

  float speed() const { return controller.currentSpeed(); }
  glm::vec3 position() const { return car.transform().position(); }

 private:
  static engine::GameObject& makeGround(const std::string& name, float slopeDegrees) {
    engine::Input::reset();
    engine::TouchDriveInput::current() = {};
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    // Turned about its top face's middle, which stays at the origin.
    glm::quat tilt = glm::angleAxis(glm::radians(slopeDegrees), glm::vec3(1, 0, 0));
    ground.transform().setRotation(tilt);
    ground.transform().setPosition(tilt * glm::vec3(0, -0.5f, 0));
    ground.AddComponent<engine::BoxCollider>().size = {200, 1, 6000};
    return engine::GameObject::Create(name);
  }
  static engine::CarController& addController(engine::GameObject& car, engine::Rigidbody& body, const AuthoredCar& a) {
    author(body, a.body);
    author(car.AddComponent<engine::BoxCollider>(), a.shell);
    auto& controller = car.AddComponent<engine::CarController>();
    author(controller, a.controller);
    return controller;
  }
};

}  // namespace gametest
