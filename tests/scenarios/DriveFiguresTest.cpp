// How each player car answers the keys, measured on the real Bullet car: the
// figures a newcomer needs to place a car in a bay with on/off keys. Every
// car must meet every figure; the table is printed so a change shows what
// it did to each car.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "support/AuthoredCars.h"

namespace drive_figures {

using engine::DriveInput;
using gametest::AuthoredCar;
using gametest::CarOnStraight;

constexpr float kFrame = CarOnStraight::kFrame;

struct Figures {
  float secondsTo20 = 0;        // full throttle from rest
  float secondsReverseTo8 = 0;  // full reverse from rest
  float reverseTopKmh = 0;      // after 6 s of full reverse
  float brakeMetresFrom30 = 0;  // the brake key (throttle back) from 30 km/h to standing
  float coastMetresFrom20 = 0;  // no key from 20 km/h to standing
  float secondsToLock = 0;      // steer key held at walking pace, until 95 % of the lock it settles on
  float tapShare = 0;           // the wheel angle a 0.1 s tap reaches, as a share of that lock
  float shortTapShare = 0;      // the same for a 0.05 s tap
  float headingDegreesAt60 = 0; // the most the heading turns after a 0.2 s tap at 60 km/h
};

float headingOf(const CarOnStraight& s) {
  glm::vec3 f = s.car.transform().forward();
  return std::atan2(f.x, f.z);
}

float secondsUntil(CarOnStraight& s, DriveInput in, auto reached) {
  s.controller.setInput(in);
  float t = 0;
  for (; t < 20 && !reached(); t += kFrame) s.world.frame(kFrame);
  return t;
}

// Throttle up to `kmh` and hold it there with the throttle eased, for a steady start.
void cruiseAt(CarOnStraight& s, float kmh) {
  secondsUntil(s, {.throttle = 1}, [&] { return s.speed() >= kmh; });
  for (float t = 0; t < 0.5f; t += kFrame) {
    s.controller.setInput({.throttle = std::clamp((kmh - s.speed()) * 0.3f, 0.0f, 1.0f)});
    s.world.frame(kFrame);
  }
}

float metresToStand(CarOnStraight& s, DriveInput in) {
  glm::vec3 from = s.position();
  secondsUntil(s, in, [&] { return s.speed() < 1.0f; });
  return glm::distance(s.position(), from);
}

// The largest wheel angle while the steer key is held for `seconds` at
// walking pace, then released.
float peakSteer(const AuthoredCar& a, float seconds) {
  CarOnStraight s(a);
  s.controller.StartEngine();
  cruiseAt(s, 5);
  float peak = 0;
  for (float t = 0; t < seconds + 0.5f; t += kFrame) {
    s.controller.setInput({.throttle = std::clamp((5 - s.speed()) * 0.3f, 0.0f, 1.0f), .steer = t < seconds - 1e-4f ? 1.0f : 0.0f});
    s.world.frame(kFrame);
    peak = std::max(peak, s.controller.steerAngle());
  }
  return peak;
}

Figures measure(const AuthoredCar& a) {
  Figures f;
  {
    CarOnStraight s(a);
    s.controller.StartEngine();
    f.secondsTo20 = secondsUntil(s, {.throttle = 1}, [&] { return s.speed() >= 20; });
    f.brakeMetresFrom30 = (cruiseAt(s, 30), metresToStand(s, {.throttle = -1}));
  }
  {
    CarOnStraight s(a);
    s.controller.StartEngine();
    f.secondsReverseTo8 = secondsUntil(s, {.throttle = -1}, [&] { return s.speed() <= -8; });
    // Six seconds: settled at the cap, well before the end of the ground behind.
    s.world.runSeconds(6.0f - f.secondsReverseTo8, kFrame);
    f.reverseTopKmh = -s.speed();
  }
  {
    CarOnStraight s(a);
    s.controller.StartEngine();
    cruiseAt(s, 20);
    f.coastMetresFrom20 = metresToStand(s, {});
  }
  {
    CarOnStraight s(a);
    s.controller.StartEngine();
    cruiseAt(s, 5);
    float lock = 0, t = 0;
    std::vector<float> angles;
    for (; t < 1.0f; t += kFrame) {
      s.controller.setInput({.throttle = std::clamp((5 - s.speed()) * 0.3f, 0.0f, 1.0f), .steer = 1});
      s.world.frame(kFrame);
      angles.push_back(s.controller.steerAngle());
    }
    lock = angles.back();
    size_t i = 0;
    while (i < angles.size() && angles[i] < 0.95f * lock) ++i;
    f.secondsToLock = float(i + 1) * kFrame;
    f.tapShare = peakSteer(a, 0.1f) / lock;
    f.shortTapShare = peakSteer(a, 0.05f) / lock;
  }
  {
    CarOnStraight s(a);
    s.controller.StartEngine();
    cruiseAt(s, 60);
    float from = headingOf(s), most = 0;
    for (float t = 0; t < 2.0f; t += kFrame) {
      s.controller.setInput({.throttle = std::clamp((60 - s.speed()) * 0.3f, 0.0f, 1.0f), .steer = t < 0.2f - 1e-4f ? 1.0f : 0.0f});
      s.world.frame(kFrame);
      most = std::max(most, std::abs(std::remainder(headingOf(s) - from, 2 * 3.14159265f)));
    }
    f.headingDegreesAt60 = most * 180 / 3.14159265f;
  }
  return f;
}

}  // namespace drive_figures

TEST(DriveFigures, EveryCarAnswersTheKeysWithinTheFigures) {
  const auto cars = gametest::authoredCars();
  ASSERT_EQ(cars.size(), 6u);
  std::printf("%-14s %6s %6s %6s %6s %6s %6s %6s %6s %6s\n", "car", "to20s", "rev8s", "revTop", "brk30m", "coast20",
              "lockS", "tap.1", "tap.05", "deg60");
  for (const gametest::AuthoredCar& a : cars) {
    SCOPED_TRACE(a.name);
    drive_figures::Figures f = drive_figures::measure(a);
    std::printf("%-14s %6.2f %6.2f %6.1f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f\n", a.name.c_str(), f.secondsTo20,
                f.secondsReverseTo8, f.reverseTopKmh, f.brakeMetresFrom30, f.coastMetresFrom20, f.secondsToLock,
                f.tapShare, f.shortTapShare, f.headingDegreesAt60);
    EXPECT_LE(f.secondsTo20, 2.0f);
    EXPECT_LE(f.secondsReverseTo8, 1.5f);
    EXPECT_NEAR(f.reverseTopKmh, 15.0f, 1.5f);
    EXPECT_LE(f.brakeMetresFrom30, 6.0f);
    EXPECT_LE(f.coastMetresFrom20, 10.0f);
    EXPECT_GE(f.coastMetresFrom20, 2.0f) << "letting go is not a brake";
    EXPECT_LE(f.secondsToLock, 0.3f);
    // A tap turns the wheels a little, a longer tap more: never straight to full lock.
    EXPECT_LE(f.tapShare, 0.6f);
    EXPECT_GE(f.shortTapShare, 0.1f);
    EXPECT_LT(f.shortTapShare, 0.75f * f.tapShare);
    EXPECT_LE(f.headingDegreesAt60, 6.0f);
    EXPECT_GE(f.headingDegreesAt60, 0.5f) << "at speed a tap still turns";
  }
}

