// Each player car of the gameplay scene, with its authored nitro, on a long
// flat straight: unboosted it cruises at its own top speed; the boost takes
// it past that and keeps it under its boosted one, upright and on its line;
// let go, it slows back down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/AuthoredCars.h"

namespace {

using namespace engine;
using gametest::CarOnStraight;

TEST(NitroOnTheRoad, EveryCarBoostsPastItsTopSpeedStaysUnderTheBoostedOneAndSlowsBackOnceLetGo) {
  const auto cars = gametest::authoredCars();
  ASSERT_EQ(cars.size(), 6u);
  for (const auto& a : cars) {
    SCOPED_TRACE(a.name);
    CarOnStraight s(a);
    CarController& controller = s.controller;
    NitroVell& nitro = s.nitro;

    const float normalTop = controller.maxSpeed, boostedTop = nitro.nitroTopSpeed;
    ASSERT_GT(boostedTop, normalTop);
    controller.StartEngine();
    float lowestUp = 1, widestLine = 0;
    auto drive = [&](float seconds, auto&& each) {
      for (float t = 0; t < seconds; t += CarOnStraight::kFrame) {
        s.world.frame(CarOnStraight::kFrame);
        lowestUp = std::min(lowestUp, s.car.transform().up().y);
        widestLine = std::max(widestLine, std::abs(s.position().x));
        each();
      }
    };
    controller.setInput({.throttle = 1});
    drive(40, [] {});
    // Neither drag nor the tyres hold a car under its limit: it gets there.
    const float cruise = controller.currentSpeed();
    EXPECT_GT(cruise, normalTop - 2.5f);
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
}

}  // namespace
