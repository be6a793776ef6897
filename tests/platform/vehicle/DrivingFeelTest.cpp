// How the car feels at parking speeds: released, it stops within a few metres
// and then stands without creeping or rocking, on the flat and on a ramp;
// with both pedals down the brake wins over the throttle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CarScene.h"

namespace engine::testing {
namespace {

// Drives up to `kmh` (negative: in reverse), then releases every control and
// returns the metres rolled until the car stands.
float rollOutFrom(CarScene& s, float kmh) {
  s.controller.setInput({.throttle = kmh > 0 ? 1.0f : -1.0f});
  for (float t = 0; t < 10 && std::abs(s.controller.currentSpeed()) < std::abs(kmh); t += kFrame) s.world.frame(kFrame);
  glm::vec3 from = s.position();
  s.controller.setInput({});
  for (float t = 0; t < 60 && std::abs(s.controller.currentSpeed()) > 0.3f; t += kFrame) s.world.frame(kFrame);
  return glm::distance(s.position(), from);
}

// Metres from `kmh` to standing with the brake held, and the throttle too when `withThrottle`.
float brakingDistance(float kmh, bool withThrottle) {
  CarScene s;
  s.controller.StartEngine();
  s.controller.setInput({.throttle = 1});
  for (float t = 0; t < 10 && s.controller.currentSpeed() < kmh; t += kFrame) s.world.frame(kFrame);
  glm::vec3 from = s.position();
  s.controller.setInput({.throttle = withThrottle ? 1.0f : 0.0f, .brake = 1});
  for (float t = 0; t < 20 && s.controller.currentSpeed() > 0.5f; t += kFrame) s.world.frame(kFrame);
  return glm::distance(s.position(), from);
}

TEST(VehicleFeel, ReleasedAtParkingSpeedItStopsWithinAFewMetresAndStands) {
  struct Case {
    float kmh, mostMetres;
  };
  for (const Case& c : {Case{10, 2.5f}, Case{15, 5.0f}, Case{20, 8.0f}, Case{-15, 5.0f}}) {
    SCOPED_TRACE(std::to_string(c.kmh) + " km/h");
    CarScene s;
    s.controller.StartEngine();
    EXPECT_LT(rollOutFrom(s, c.kmh), c.mostMetres);
    // Standing: no creeping and no rocking on its wheels.
    s.world.runSeconds(0.5f, kFrame);
    glm::vec3 rest = s.position();
    float fastest = 0;
    for (float t = 0; t < 3; t += kFrame) {
      s.world.frame(kFrame);
      glm::vec3 v = s.body.velocity();
      fastest = std::max(fastest, std::hypot(v.x, v.z));
    }
    EXPECT_LT(fastest, 0.01f);
    EXPECT_LT(glm::distance(rest, s.position()), 0.005f);
  }
}

TEST(VehicleFeel, OnARampItDrivesUpAndStandsWhereItStops) {
  // A car park's ramp and a steep street.
  for (float slope : {3.5f, 10.0f}) {
    SCOPED_TRACE(std::to_string(slope) + " degrees");
    CarScene s(slope);
    s.controller.StartEngine();
    glm::vec3 start = s.position();
    s.drive({.throttle = 1}, 3);
    EXPECT_LT(s.position().z - start.z, -1.0f) << "up the ramp";
    EXPECT_GT(s.position().y - start.y, 0.05f) << "up the ramp";
    s.drive({.brake = 1}, 2);
    for (DriveInput held : {DriveInput{.brake = 1}, DriveInput{}}) {
      s.drive(held, 0.5f);
      glm::vec3 stood = s.position();
      s.drive(held, 3);
      EXPECT_LT(glm::distance(stood, s.position()), 0.005f) << (held.brake > 0 ? "braked" : "released");
    }
  }
}

TEST(VehicleFeel, TheBrakeWinsOverTheThrottle) {
  float brakeOnly = brakingDistance(25, false);
  float bothPedals = brakingDistance(25, true);
  ASSERT_GT(brakeOnly, 0.1f);
  EXPECT_LT(bothPedals, brakeOnly * 1.02f) << "brake alone " << brakeOnly << " m, with the throttle " << bothPedals << " m";
}

}  // namespace
}  // namespace engine::testing
