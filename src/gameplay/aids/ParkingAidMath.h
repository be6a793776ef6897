#pragma once
// The arithmetic of the parking aids, apart from the scene so it can be
// checked on its own: how near is near for the guide lines and the sensor,
// where a reversing car's wheels will run, and whether a car stands wholly
// inside a bay.
#include <array>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace parking_aids {

// The guide lines' colour for the free distance behind the car (m).
enum class GuideBand { Green, Yellow, Red };
inline constexpr float kYellowWithin = 2.0f, kRedWithin = 0.8f;
GuideBand guideBand(float obstacleDistance);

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

}  // namespace parking_aids
