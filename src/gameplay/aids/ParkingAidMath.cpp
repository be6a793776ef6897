#include "gameplay/aids/ParkingAidMath.h"

#include <algorithm>
#include <cmath>

#include "gameplay/levels/Ground.h"

namespace parking_aids {

GuideBand guideBand(float d, std::optional<GuideBand> shown) {
  auto within = [&](float threshold, GuideBand band) {
    // Leaving a band the lines already show takes a little more room.
    return d < threshold + (shown && *shown >= band ? kBandHysteresis : 0.0f);
  };
  if (within(kRedWithin, GuideBand::Red)) return GuideBand::Red;
  if (within(kYellowWithin, GuideBand::Yellow)) return GuideBand::Yellow;
  return GuideBand::Green;
}

std::optional<float> beepInterval(float d) {
  if (!(d < kSensorRange)) return std::nullopt;  // NaN (nothing measured) is silence too
  if (d < kSolidToneWithin) return kSolidTone;
  float share = (d - kSolidToneWithin) / (kSensorRange - kSolidToneWithin);
  return kFastestBeep + share * (kSlowestBeep - kFastestBeep);
}

GuideTracks reverseTracks(float steerDegrees, float wheelbase, float rearAxleZ, float bumperZ, float width,
                          float length, int points) {
  GuideTracks out;
  if (points < 2) points = 2;
  // The rear axle's path is a circle of radius wheelbase / tan(steer) about a
  // centre on the side the wheels point to; straight at no steer.
  float curvature = wheelbase > 0 ? std::tan(groundplane::radians(steerDegrees)) / wheelbase : 0.0f;
  float start = std::max(0.0f, bumperZ - rearAxleZ);  // travel from the axle to the bumper
  for (int i = 0; i < points; ++i) {
    float s = start + length * float(i) / float(points - 1);
    float theta = curvature * s;
    glm::vec2 p;  // (x, z) of the axle's centre after s metres backwards
    if (std::abs(curvature) < 1e-5f) p = {0.0f, rearAxleZ + s};
    else p = {(1.0f - std::cos(theta)) / curvature, rearAxleZ + std::sin(theta) / curvature};
    glm::vec2 across(std::cos(theta), -std::sin(theta));  // the car's right, turned with it
    glm::vec2 l = p - across * (width / 2), r = p + across * (width / 2);
    out.left.push_back({l.x, 0.0f, l.y});
    out.right.push_back({r.x, 0.0f, r.y});
    out.centre.push_back({p.x, 0.0f, p.y});
  }
  return out;
}

namespace {
glm::vec2 rotatedAboutY(glm::vec2 v, float heading) {
  // About +Y by `heading`: -Z (forward) turns towards -X for a positive angle.
  float c = std::cos(heading), s = std::sin(heading);
  return {c * v.x + s * v.y, -s * v.x + c * v.y};
}
}  // namespace

bool standsInside(const Footprint& car, const Footprint& bay) {
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      glm::vec2 corner = car.centre + rotatedAboutY({sx * car.half.x, sz * car.half.y}, car.heading);
      glm::vec2 inBay = rotatedAboutY(corner - bay.centre, -bay.heading);
      if (std::abs(inBay.x) > bay.half.x || std::abs(inBay.y) > bay.half.y) return false;
    }
  return true;
}

}  // namespace parking_aids
