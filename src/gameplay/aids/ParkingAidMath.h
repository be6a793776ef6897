#pragma once
// The arithmetic of the parking aids, apart from the scene so it can be
// checked on its own: how near is near for the guide lines and the sensor,
// where a reversing car's wheels will run, and whether a car stands wholly
// inside a bay.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace parking_aids {

// The guide lines' colour for the free distance behind the car (m).
// Given the band shown now, the lines turn more urgent as soon as a
// threshold is crossed but calm down only kBandHysteresis beyond it, so a
// car standing at a threshold (its suspension bobbing) does not flicker them.
enum class GuideBand { Green, Yellow, Red };
inline constexpr float kYellowWithin = 2.0f, kRedWithin = 0.8f, kBandHysteresis = 0.05f;
GuideBand guideBand(float obstacleDistance, std::optional<GuideBand> shown = std::nullopt);

// The sensor: silent beyond kSensorRange, a slow beep that quickens as the
// obstacle nears, and one unbroken tone inside kSolidToneWithin.
inline constexpr float kSensorRange = 2.5f, kSolidToneWithin = 0.35f;
inline constexpr float kSlowestBeep = 0.75f, kFastestBeep = 0.14f;  // seconds from one beep to the next
inline constexpr float kSolidTone = 0.0f;                          // interval meaning "never stop"
std::optional<float> beepInterval(float obstacleDistance);

// Where the car's rear corners go when it backs up with its front wheels at
// `steerDegrees` (right positive): points in the car's own frame (x right,
// z towards the back, y up) along the two tracks, `width` apart, from the
// rear bumper (`bumperZ` behind the origin) for `length` metres of travel.
// `rearAxleZ` is where the rear axle sits, about which the car turns.
struct GuideTracks {
  std::vector<glm::vec3> left, right, centre;
};
GuideTracks reverseTracks(float steerDegrees, float wheelbase, float rearAxleZ, float bumperZ, float width,
                          float length, int points);

// Whether a car's footprint (its box: `carHalf` half extents in x and z
// about `carCentre`, turned `carHeading` radians about +Y) lies wholly inside
// a bay's (the same for the bay), seen from above.
struct Footprint {
  glm::vec2 centre{0};  // world x, z
  glm::vec2 half{0};    // half width (x), half length (z)
  float heading = 0;    // radians about +Y
};
bool standsInside(const Footprint& car, const Footprint& bay);

// When a car counts as parked in a bay: most of its footprint inside the
// lines, lined up with the bay (either way round unless the bay asks for one),
// every wheel inside, and standing. A car at 45 degrees across the line, or
// with a wheel over it, is not parked however much of it is in.
enum class Approach { Any, NoseIn, ReverseIn };
struct BayRule {
  float insideShare = 0.85f;   // of the car's footprint, 0..1
  float maxHeadingDeg = 20.0f; // off the bay's length axis
  Approach approach = Approach::Any;
};
// "any", "nose-in", "reverse-in"; nothing for another word.
std::optional<Approach> approachNamed(const std::string& name);

// What a player can see of a car over a bay, and what to do next.
enum class BayState { Outside, Partly, In };
enum class BayHint { None, StraightenUp, TurnRound, ForwardALittle, BackALittle, MoreLeft, MoreRight, Stop, HoldStill };
struct BayReading {
  float share = 0;                   // of the car's footprint inside the bay
  float headingOffDeg = 0;           // from the nearest allowed way of facing
  std::array<bool, 4> cornerOut{};   // front left, front right, rear left, rear right
  std::array<glm::vec2, 4> corners{};// their world x, z
  bool placed = false;               // all but standing still
  bool in = false;                   // counts as parked
  BayState state = BayState::Outside;
  BayHint hint = BayHint::None;
};
// `wheels`: the car's wheel contact points in its own frame (x right, z back,
// as the box); `standing`: slower than the car counts as moving.
BayReading readBay(const Footprint& car, const Footprint& bay, const BayRule& rule,
                   const std::array<glm::vec2, 4>& wheels, bool standing);
// The text table key of a hint ("" for none).
const char* hintKey(BayHint hint);

}  // namespace parking_aids
