// The six player cars as the gameplay scene authors them: each stands still
// at rest and brakes with the throttle held; each drives its own way, and
// what car selection shows of it (bars, price) follows from how it drives;
// its model's wheels sit where its physics puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "support/AuthoredCars.h"
#include "frontend/QZ_PlayerSelection.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonText.h"
#include "platform/render/MeshFile.h"
#include "platform/render/MeshRenderer.h"

namespace {

using namespace engine;
using gametest::AuthoredCar;
using gametest::CarOnStraight;

constexpr float kFrame = CarOnStraight::kFrame;

const std::vector<AuthoredCar>& cars() {
  static const std::vector<AuthoredCar> all = gametest::authoredCars();
  return all;
}

// Metres from `kmh` to standing with the brake held, and the throttle too when `withThrottle`.
float brakingDistance(const AuthoredCar& a, float kmh, bool withThrottle) {
  CarOnStraight s(a);
  s.controller.StartEngine();
  s.controller.setInput({.throttle = 1});
  for (float t = 0; t < 20 && s.speed() < kmh; t += kFrame) s.world.frame(kFrame);
  glm::vec3 from = s.position();
  s.controller.setInput({.throttle = withThrottle ? 1.0f : 0.0f, .brake = 1});
  for (float t = 0; t < 20 && s.speed() > 0.5f; t += kFrame) s.world.frame(kFrame);
  return glm::distance(s.position(), from);
}

TEST(PlayerCars, EachStandsStillAtRestAndBrakesWithTheThrottleHeld) {
  ASSERT_EQ(cars().size(), 6u);
  for (const AuthoredCar& a : cars()) {
    // Flat, and on a car park's ramp (about 6 %).
    for (float slope : {0.0f, 3.5f}) {
      SCOPED_TRACE(a.name + (slope > 0 ? " on a ramp" : " on the flat"));
      CarOnStraight s(a, slope);
      s.controller.StartEngine();
      s.world.runSeconds(0.5f, kFrame);
      glm::vec3 rest = s.position(), restUp = s.car.transform().up();
      float fastest = 0, mostBob = 0, mostTilt = 0;
      for (float t = 0; t < 3; t += kFrame) {
        s.world.frame(kFrame);
        // Along the ground: across it the velocity read between steps rings by a step of gravity.
        glm::vec3 v = s.body.velocity();
        fastest = std::max(fastest, glm::length(v - restUp * glm::dot(v, restUp)));
        mostBob = std::max(mostBob, std::abs(s.position().y - rest.y));
        mostTilt = std::max(mostTilt, 1 - glm::dot(restUp, s.car.transform().up()));
      }
      EXPECT_LT(fastest, 0.01f) << "no shaking on its wheels";
      EXPECT_LT(mostBob, 0.002f) << "no bobbing on its springs";
      EXPECT_LT(glm::distance(rest, s.position()), 0.005f) << "no creeping";
      EXPECT_LT(mostTilt, 1e-5f) << "no rocking";
    }
    SCOPED_TRACE(a.name);
    float brakeOnly = brakingDistance(a, 40, false), bothPedals = brakingDistance(a, 40, true);
    EXPECT_GT(brakeOnly, 2.0f);
    EXPECT_LT(brakeOnly, 20.0f);
    EXPECT_LT(bothPedals, brakeOnly * 1.02f) << "brake alone " << brakeOnly << " m, with the throttle " << bothPedals;
  }
}

// What a driver finds out about a car in a minute on an empty lot.
struct Measured {
  float topKmh;          // as authored, and reached (NitroOnTheRoad)
  float secondsTo50;     // from standing, full throttle
  float turningRadius;   // metres, full lock at walking pace
  float grip;            // as authored: how hard the tyres may push
};

Measured measure(const AuthoredCar& a) {
  Measured m{};
  CarOnStraight s(a);
  s.controller.StartEngine();
  m.topKmh = s.controller.maxSpeed;
  m.grip = s.controller.grip;
  s.controller.setInput({.throttle = 1});
  float t = 0;
  for (; t < 30 && s.speed() < 50; t += kFrame) s.world.frame(kFrame);
  m.secondsTo50 = t;

  CarOnStraight lot(a);
  lot.controller.StartEngine();
  auto circle = [&](float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      lot.controller.setInput({.throttle = lot.speed() < 8 ? 1.0f : 0.0f, .steer = 1});
      lot.world.frame(kFrame);
    }
  };
  circle(4);
  // Over a second on the circle: the distance covered over the angle turned.
  float yaw0 = std::atan2(lot.car.transform().forward().x, lot.car.transform().forward().z);
  glm::vec3 p0 = lot.position();
  float travelled = 0;
  for (float t = 0; t < 1; t += kFrame) {
    circle(kFrame);
    travelled += glm::distance(lot.position(), p0);
    p0 = lot.position();
  }
  float yaw1 = std::atan2(lot.car.transform().forward().x, lot.car.transform().forward().z);
  float turned = std::abs(std::remainder(yaw1 - yaw0, 2 * 3.14159265f));
  m.turningRadius = travelled / std::max(turned, 1e-3f);
  return m;
}

TEST(PlayerCars, CarSelectionShowsBarsAndPricesThatFollowHowEachDrives) {
  ASSERT_EQ(cars().size(), 6u);
  std::vector<Measured> measured;
  for (const AuthoredCar& a : cars()) measured.push_back(measure(a));

  gametest::GameWorld g;
  ASSERT_TRUE(g.world.loadSceneNow("PlayerSelection"));
  g.step(0.1f);
  ASSERT_TRUE(QZ_PlayerSelection::instance);
  const auto& players = QZ_PlayerSelection::instance->Players;
  ASSERT_EQ(players.size(), cars().size()) << "one car on offer for each player car";
  for (std::size_t i = 0; i < players.size(); ++i) {
    ASSERT_TRUE(players[i].PlayerObject) << i;
    EXPECT_EQ(players[i].PlayerObject->name(), cars()[i].name) << "the same car at the same position";
  }
  EXPECT_EQ(players[0].CoinsRequired, 0) << "every player owns the first car";

  for (std::size_t i = 0; i < players.size(); ++i)
    for (std::size_t j = 0; j < players.size(); ++j) {
      if (i == j) continue;
      const Measured &a = measured[i], &b = measured[j];
      const PlayerAttributes &pa = players[i], &pb = players[j];
      SCOPED_TRACE(cars()[i].name + " against " + cars()[j].name);
      if (a.topKmh > b.topKmh + 1) {
        EXPECT_GT(pa.Speed, pb.Speed);
      }
      if (a.secondsTo50 < b.secondsTo50 - 0.15f) {
        EXPECT_GT(pa.Acceleration, pb.Acceleration);
      }
      if (a.turningRadius < b.turningRadius - 0.2f && a.grip >= b.grip) {
        EXPECT_GT(pa.Handling, pb.Handling);
      }
      int sumA = pa.Speed + pa.Handling + pa.Acceleration, sumB = pb.Speed + pb.Handling + pb.Acceleration;
      // The free car counts too: no car costs more than a better one.
      if (sumA > sumB) {
        EXPECT_GE(pa.CoinsRequired, pb.CoinsRequired);
      }
    }
  const PlayerAttributes& own = players[0];
  for (std::size_t i = 1; i < players.size(); ++i) {
    const PlayerAttributes& p = players[i];
    bool better = p.Speed + p.Handling + p.Acceleration > own.Speed + own.Handling + own.Acceleration;
    EXPECT_EQ(p.CoinsRequired > 0, better) << cars()[i].name << ": only a car better than the free one costs coins";
  }
}

TEST(PlayerCars, EachHasHandlingOfItsOwn) {
  // Mass, grip, steering lock, top speed and brakes: no two cars share more than two of them.
  auto values = [](const AuthoredCar& a) {
    return std::vector<double>{a.body.value("mass", 0.0), a.controller.value("grip", 0.0),
                               a.controller.value("maxSteerAngle", 0.0), a.controller.value("maxSpeed", 0.0),
                               a.controller.value("brakeForce", 0.0)};
  };
  for (std::size_t i = 0; i < cars().size(); ++i)
    for (std::size_t j = i + 1; j < cars().size(); ++j) {
      auto a = values(cars()[i]), b = values(cars()[j]);
      int same = 0;
      for (std::size_t k = 0; k < a.size(); ++k) same += a[k] == b[k];
      EXPECT_LE(same, 2) << cars()[i].name << " and " << cars()[j].name;
    }
}

// The prefab's wheels where the controller's layout puts them, the generated
// tyres as big as the physics' wheels, every part of the model on file.
TEST(PlayerCars, ModelsMatchTheirPhysicsAndDrawFromTheirMeshFiles) {
  ASSERT_EQ(cars().size(), 6u);
  for (const AuthoredCar& a : cars()) {
    SCOPED_TRACE(a.name);
    auto file = Resources::locateAsset("prefabs/Visual/" + a.name + ".json");
    ASSERT_TRUE(file);
    std::string error;
    auto prefab = parseJsonText(*Resources::readFile(*file), error);
    ASSERT_TRUE(prefab) << error;

    const Json& c = a.controller;
    const float track = c.value("trackWidth", 0.0f), base = c.value("wheelbase", 0.0f),
                back = c.value("wheelsBack", 0.0f), radius = c.value("wheelRadius", 0.0f);
    const std::map<std::string, glm::vec3> wheels = {{"Wheel_FL", {-track / 2, radius, back - base / 2}},
                                                     {"Wheel_FR", {track / 2, radius, back - base / 2}},
                                                     {"Wheel_RL", {-track / 2, radius, back + base / 2}},
                                                     {"Wheel_RR", {track / 2, radius, back + base / 2}}};
    int wheelsFound = 0, triangles = 0;
    std::set<std::string> meshes;
    std::function<void(const Json&)> walk = [&](const Json& o) {
      if (o.value("name", "") == "NightLights") return;  // light on the ground, not part of the model
      if (auto it = wheels.find(o.value("name", "")); it != wheels.end()) {
        ++wheelsFound;
        const Json& p = o.at("position");
        EXPECT_NEAR(p[0].get<float>(), it->second.x, 1e-3) << it->first;
        EXPECT_NEAR(p[1].get<float>(), it->second.y, 1e-3) << it->first;
        EXPECT_NEAR(p[2].get<float>(), it->second.z, 1e-3) << it->first;
      }
      for (const Json& comp : o.value("components", Json::array()))
        if (comp.value("type", "") == "MeshRenderer") meshes.insert(comp.value("mesh", ""));
      for (const Json& child : o.value("children", Json::array())) walk(child);
    };
    walk(*prefab);
    EXPECT_EQ(wheelsFound, 4);

    for (const std::string& name : meshes) {
      const MeshData* mesh = MeshFiles::mesh(MeshFiles::idOf(name));
      ASSERT_NE(mesh, nullptr) << name << " is not a generated part";
      int count = int(mesh->indices.size() / 3);
      bool wheelPart = name.find("#tyre") != std::string::npos || name.find("#rim") != std::string::npos;
      triangles += wheelPart ? 4 * count : count;
      if (name.find("#tyre") != std::string::npos) {
        float outer = 0;
        for (const Vertex& v : mesh->vertices) outer = std::max(outer, std::hypot(v.position.y, v.position.z));
        EXPECT_NEAR(outer, radius, 0.01f) << "the tyre is as big as the physics' wheel";
      }
    }
    EXPECT_TRUE(meshes.count("Meshes/Cars/" + a.name + "#paint"));
    EXPECT_LT(triangles, 16000) << "one car stays a small share of the frame";
  }
}

}  // namespace
