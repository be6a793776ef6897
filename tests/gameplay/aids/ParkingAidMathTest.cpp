// The numbers behind the parking aids: when the guide lines change colour,
// how fast the sensor beeps, where a reversing car's corners run, and when a
// car stands wholly inside its bay.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "gameplay/aids/ParkingAidMath.h"

using namespace parking_aids;

TEST(GuideLines, ColourByTheRoomLeftBehindTheCar) {
  const struct {
    float distance;
    GuideBand band;
  } cases[] = {{6.0f, GuideBand::Green},  {kYellowWithin, GuideBand::Green}, {kYellowWithin - 0.01f, GuideBand::Yellow},
               {1.2f, GuideBand::Yellow}, {kRedWithin, GuideBand::Yellow},   {kRedWithin - 0.01f, GuideBand::Red},
               {0.0f, GuideBand::Red}};
  for (const auto& c : cases) EXPECT_EQ(guideBand(c.distance), c.band) << c.distance;
}

TEST(GuideLines, CalmDownOnlyAHandBeyondTheThresholdTheyCrossed) {
  const float past = kBandHysteresis / 2;  // inside the margin
  const struct {
    float distance;
    GuideBand shown, band;
  } cases[] = {
      {kRedWithin + past, GuideBand::Red, GuideBand::Red},
      {kRedWithin + 2 * kBandHysteresis, GuideBand::Red, GuideBand::Yellow},
      {kRedWithin + past, GuideBand::Yellow, GuideBand::Yellow},
      {kRedWithin - 0.01f, GuideBand::Green, GuideBand::Red},  // more urgent at once
      {kYellowWithin + past, GuideBand::Yellow, GuideBand::Yellow},
      {kYellowWithin + past, GuideBand::Red, GuideBand::Yellow},
      {kYellowWithin + past, GuideBand::Green, GuideBand::Green},
      {kYellowWithin + 2 * kBandHysteresis, GuideBand::Yellow, GuideBand::Green},
  };
  for (const auto& c : cases)
    EXPECT_EQ(guideBand(c.distance, c.shown), c.band) << c.distance << " shown " << int(c.shown);
}

TEST(ParkingSensor, BeepsFasterAsTheObstacleNearsAndHoldsOneToneAtTheEnd) {
  EXPECT_FALSE(beepInterval(kSensorRange + 1.0f));
  EXPECT_FALSE(beepInterval(kSensorRange));
  EXPECT_FALSE(beepInterval(std::nanf(""))) << "nothing measured is silence, not a solid tone";
  ASSERT_TRUE(beepInterval(kSensorRange - 0.01f));
  EXPECT_NEAR(*beepInterval(kSensorRange - 0.01f), kSlowestBeep, 0.01f);
  EXPECT_NEAR(*beepInterval(kSolidToneWithin + 0.001f), kFastestBeep, 0.01f);
  EXPECT_EQ(beepInterval(kSolidToneWithin - 0.01f), kSolidTone);
  EXPECT_EQ(beepInterval(0.0f), kSolidTone);
  // Strictly quicker with every step nearer across the range.
  float last = 1e9f;
  for (float d = kSensorRange - 0.05f; d > kSolidToneWithin; d -= 0.1f) {
    float interval = *beepInterval(d);
    EXPECT_LT(interval, last) << d;
    last = interval;
  }
}

// The car's frame: x right, z towards the back. A car with a 2.6 m wheelbase
// whose rear axle is 1.3 m behind its origin and its bumper 2.2 m behind.
TEST(GuideLines, TracksRunStraightBackOrBendTowardsTheTurnedWheels) {
  constexpr float kWheelbase = 2.6f, kAxle = 1.3f, kBumper = 2.2f, kWidth = 1.8f, kLength = 3.5f;
  GuideTracks straight = reverseTracks(0, kWheelbase, kAxle, kBumper, kWidth, kLength, 9);
  ASSERT_EQ(straight.left.size(), 9u);
  EXPECT_NEAR(straight.left.front().x, -0.9f, 1e-5f);
  EXPECT_NEAR(straight.right.front().x, 0.9f, 1e-5f);
  EXPECT_NEAR(straight.left.front().z, kBumper, 1e-5f) << "the lines start at the bumper";
  EXPECT_NEAR(straight.left.back().z, kBumper + kLength, 1e-5f);
  EXPECT_NEAR(straight.left.back().x, -0.9f, 1e-5f);

  // Wheels turned right: backing up, the tail swings to the right.
  GuideTracks right = reverseTracks(30, kWheelbase, kAxle, kBumper, kWidth, kLength, 9);
  GuideTracks left = reverseTracks(-30, kWheelbase, kAxle, kBumper, kWidth, kLength, 9);
  EXPECT_GT(right.centre.back().x, 0.8f);
  EXPECT_NEAR(left.centre.back().x, -right.centre.back().x, 1e-4f) << "mirror images";
  // The centre keeps its distance from the turning centre: a true arc,
  // radius wheelbase / tan(steer), round a centre level with the rear axle.
  float radius = kWheelbase / std::tan(30 * std::numbers::pi_v<float> / 180);
  for (const glm::vec3& p : right.centre) EXPECT_NEAR(std::hypot(p.x - radius, p.z - kAxle), radius, 1e-3f);
  // The lines stay the car's width apart all along the bend.
  for (size_t i = 0; i < right.left.size(); ++i)
    EXPECT_NEAR(glm::distance(right.left[i], right.right[i]), kWidth, 1e-4f) << i;
}

TEST(BayOutline, LitOnlyWhileEveryCornerOfTheCarIsInsideTheBay) {
  const Footprint bay{{10, -20}, {1.4f, 2.75f}, std::numbers::pi_v<float> / 2};  // lying across x
  const float quarter = std::numbers::pi_v<float> / 2;
  const struct {
    const char* what;
    Footprint car;
    bool inside;
  } cases[] = {
      {"square in the middle", {{10, -20}, {0.9f, 2.1f}, quarter}, true},
      {"nose first or tail first", {{10, -20}, {0.9f, 2.1f}, -quarter}, true},
      {"half a metre too far in", {{9.1f, -20}, {0.9f, 2.1f}, quarter}, false},
      {"across the bay's lines", {{10, -20}, {0.9f, 2.1f}, 0}, false},
      {"at an angle touching the edge", {{10.4f, -20}, {0.9f, 2.1f}, quarter + 0.35f}, false},
      {"nowhere near", {{0, 0}, {0.9f, 2.1f}, quarter}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(standsInside(c.car, bay), c.inside) << c.what;
}

// A bay inside its lines (2.8 x 5.5 m painted) and a sedan-sized car with its
// wheels, for the parking rule.
namespace {
const Footprint kBay{{0, 0}, {1.34f, 2.69f}, 0};
const glm::vec2 kCarHalf{0.9f, 2.2f};
const std::array<glm::vec2, 4> kWheels{glm::vec2(-0.77f, -1.3f), glm::vec2(0.77f, -1.3f), glm::vec2(-0.77f, 1.3f),
                                       glm::vec2(0.77f, 1.3f)};
float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }
Footprint car(float x, float z, float degrees) { return {{x, z}, kCarHalf, radians(degrees)}; }
}  // namespace

TEST(BayRule, ParkedWhenMostlyInsideLinedUpWithEveryWheelInAndStanding) {
  const struct {
    const char* what;
    Footprint car;
    bool standing;
    bool in;
    BayState state;
  } cases[] = {
      {"centred", car(0, 0, 0), true, true, BayState::In},
      {"centred, tail first", car(0, 0, 180), true, true, BayState::In},
      {"0.3 m off to the side", car(0.3f, 0, 0), true, true, BayState::In},
      {"15 degrees off the axis", car(0, 0, 15), true, true, BayState::In},
      {"25 degrees off the axis", car(0, 0, 25), true, false, BayState::Partly},
      {"45 degrees across the line", car(0.6f, 0, 45), true, false, BayState::Partly},
      // Nearly all of it inside (about 94 %), but the front right wheel stands on the line.
      {"three wheels in", car(0.5f, 0, 8), true, false, BayState::Partly},
      {"half of it out at the back", car(0, 2.7f, 0), true, false, BayState::Partly},
      {"centred but still rolling", car(0, 0, 0), false, false, BayState::Partly},
      {"nowhere near", car(10, 0, 0), true, false, BayState::Outside},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BayReading r = readBay(c.car, kBay, {}, kWheels, c.standing);
    EXPECT_EQ(r.in, c.in);
    EXPECT_EQ(r.state, c.state);
  }
  EXPECT_GT(readBay(car(0.5f, 0, 8), kBay, {}, kWheels, true).share, 0.9f) << "the wheel rule, not the share, keeps it out";
}

TEST(BayRule, TheLevelSetsTheShareTheAngleAndTheWayRound) {
  EXPECT_FALSE(readBay(car(0, 0, 15), kBay, {.maxHeadingDeg = 10}, kWheels, true).in);
  EXPECT_FALSE(readBay(car(0, 2.2f, 0), kBay, {.insideShare = 0.6f}, kWheels, true).in)
      << "a wheel out of the bay is out whatever the share";
  EXPECT_TRUE(readBay(car(0, 0.6f, 0), kBay, {.insideShare = 0.95f}, kWheels, true).in);
  EXPECT_FALSE(readBay(car(0, 0.6f, 0), kBay, {.insideShare = 0.99f}, kWheels, true).in);
  BayReading backedIn = readBay(car(0, 0, 180), kBay, {.approach = Approach::NoseIn}, kWheels, true);
  EXPECT_FALSE(backedIn.in);
  EXPECT_EQ(backedIn.hint, BayHint::TurnRound);
  EXPECT_TRUE(readBay(car(0, 0, 180), kBay, {.approach = Approach::ReverseIn}, kWheels, true).in);
  EXPECT_FALSE(readBay(car(0, 0, 0), kBay, {.approach = Approach::ReverseIn}, kWheels, true).in);
  EXPECT_EQ(approachNamed("nose-in"), Approach::NoseIn);
  EXPECT_EQ(approachNamed("sideways"), std::nullopt);
}

// The corners that stick out and the one thing to do, in the driver's own
// terms: forward and left are the car's, whichever way it faces the bay.
TEST(BayRule, MarksTheCornersOutAndSaysWhichWayToMove) {
  const struct {
    const char* what;
    Footprint car;
    bool standing;
    std::array<bool, 4> out;  // front left, front right, rear left, rear right
    BayHint hint;
  } cases[] = {
      {"tail out of the bay", car(0, 1.3f, 0), true, {false, false, true, true}, BayHint::ForwardALittle},
      {"tail out, facing the other way", car(0, 1.3f, 180), true, {true, true, false, false}, BayHint::BackALittle},
      {"over the right line", car(0.8f, 0, 0), true, {false, true, false, true}, BayHint::MoreLeft},
      {"over the same line facing the other way", car(0.8f, 0, 180), true, {true, false, true, false},
       BayHint::MoreRight},
      {"at an angle", car(0, 0, 30), true, {true, false, false, true}, BayHint::StraightenUp},
      {"in, still rolling", car(0, 0, 0), false, {false, false, false, false}, BayHint::Stop},
      {"in and standing", car(0, 0, 0), true, {false, false, false, false}, BayHint::HoldStill},
      {"not there yet", car(10, 0, 0), true, {true, true, true, true}, BayHint::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BayReading r = readBay(c.car, kBay, {}, kWheels, c.standing);
    EXPECT_EQ(r.cornerOut, c.out);
    EXPECT_EQ(r.hint, c.hint);
  }
  // A bay lying across the world: the same move, told the same way.
  const Footprint across{{5, -3}, kBay.half, radians(90)};
  EXPECT_EQ(readBay({{5, -3}, kCarHalf, radians(90)}, across, {}, kWheels, true).hint, BayHint::HoldStill);
  glm::vec2 tailOut = glm::vec2(5, -3) + glm::vec2(1.3f, 0);  // +z of a car turned 90 degrees is world +x
  EXPECT_EQ(readBay({tailOut, kCarHalf, radians(90)}, across, {}, kWheels, true).hint, BayHint::ForwardALittle);
}
