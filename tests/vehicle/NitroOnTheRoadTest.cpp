// Each player car of the gameplay scene, with its authored nitro, on a long
// flat straight: the boost takes it past its normal top speed and keeps it
// under its boosted one, upright and on its line; let go, it slows back down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/data/LoadContext.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "support/GameWorld.h"
#include "vehicle/NitroControls.h"
#include "vehicle/NitroVell.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

// A component's authored fields, as the scene gave them.
template <class T>
Json authored(const T& c) {
  return recordTable<T>().save(&c);
}
template <class T>
void author(T& c, const Json& fields) {
  LoadContext ctx("test");
  recordTable<T>().load(&c, fields, ctx, true);
  ASSERT_TRUE(ctx.ok());
}

struct AuthoredCar {
  std::string name;
  Json body, controller, nitro;
};

AuthoredCar authoredCar(int position) {
  gametest::GameWorld game;
  game.startLevel(1, position);
  GameObject& car = game.car();
  AuthoredCar a{car.name(), authored(*car.GetComponent<Rigidbody>()), authored(*car.GetComponent<CarController>()),
                authored(*car.GetComponent<NitroVell>())};
  EXPECT_TRUE(car.GetComponent<NitroControl>()) << a.name;
  // Flames and sound are the scene's business; here only the push counts.
  a.nitro.erase("nitroGroup");
  a.nitro.erase("nitroAudioSource");
  return a;
}

TEST(NitroOnTheRoad, EveryCarBoostsPastItsTopSpeedStaysUnderTheBoostedOneAndSlowsBackOnceLetGo) {
  for (int position = 0; position < 3; ++position) {
    AuthoredCar a = authoredCar(position);
    SCOPED_TRACE(a.name);
    Input::reset();
    TouchDriveInput::current() = {};
    World world;
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {200, 1, 6000};
    GameObject& car = GameObject::Create(a.name);
    auto& body = car.AddComponent<Rigidbody>();
    author(body, a.body);
    auto& shell = car.AddComponent<BoxCollider>();
    shell.size = {1.8f, 1.0f, 4.2f};
    shell.center = {0, 0.7f, 0};
    auto& controller = car.AddComponent<CarController>();
    author(controller, a.controller);
    auto& nitro = car.AddComponent<NitroVell>();
    author(nitro, a.nitro);
    car.AddComponent<NitroControl>();
    car.transform().setPosition({0, 0.3f, 2900});
    world.runSeconds(1.5f, kFrame);

    const float normalTop = controller.maxSpeed, boostedTop = nitro.nitroTopSpeed;
    ASSERT_GT(boostedTop, normalTop);
    controller.StartEngine();
    float lowestUp = 1, widestLine = 0;
    auto drive = [&](float seconds, auto&& each) {
      for (float t = 0; t < seconds; t += kFrame) {
        world.frame(kFrame);
        lowestUp = std::min(lowestUp, car.transform().up().y);
        widestLine = std::max(widestLine, std::abs(car.transform().position().x));
        each();
      }
    };
    controller.setInput({.throttle = 1});
    drive(40, [] {});
    // Drag holds the heavier cars under their limit: this is as fast as they go unboosted.
    const float cruise = controller.currentSpeed();
    ASSERT_GT(cruise, normalTop * 0.8f);
    ASSERT_LT(cruise, normalTop + 1);

    controller.setInput({.throttle = 1, .boost = true});
    float fastest = 0;
    drive(12, [&] { fastest = std::max(fastest, controller.currentSpeed()); });
    EXPECT_EQ(nitro.nitroCapacity, 0.0f) << "12 s empties every tank";
    EXPECT_GT(fastest, normalTop + 10);
    EXPECT_LT(fastest, boostedTop);

    controller.setInput({.throttle = 1});
    drive(8, [] {});
    EXPECT_LT(controller.currentSpeed(), normalTop);
    EXPECT_GT(lowestUp, 0.97f) << "it neither flips nor rears up";
    EXPECT_LT(widestLine, 0.5f) << "it stays on its line";
    EXPECT_GT(nitro.nitroCapacity, 0.0f) << "refilling once let go";
  }
  Input::reset();
}

}  // namespace
