#include "gameplay/aids/ParkingAidMath.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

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

namespace {

using Polygon = std::vector<glm::vec2>;

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

float area(const Polygon& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
  return std::abs(a) / 2;
}

// The part of `subject` on the inner side of each edge of the convex,
// counter-clockwise `clip` (Sutherland-Hodgman).
Polygon clipped(Polygon subject, const Polygon& clip) {
  for (size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
    glm::vec2 a = clip[e], b = clip[(e + 1) % clip.size()];
    auto inside = [&](glm::vec2 p) { return cross(b - a, p - a) >= 0; };
    Polygon out;
    for (size_t i = 0; i < subject.size(); ++i) {
      glm::vec2 p = subject[i], q = subject[(i + 1) % subject.size()];
      bool pin = inside(p), qin = inside(q);
      if (pin) out.push_back(p);
      if (pin != qin) {
        float t = cross(b - a, a - p) / cross(b - a, q - p);
        out.push_back(p + t * (q - p));
      }
    }
    subject = std::move(out);
  }
  return subject;
}

// A box's corners in order front left, front right, rear right, rear left
// (counter-clockwise seen from above in x, z... whichever way, area() is unsigned).
std::array<glm::vec2, 4> cornersOf(const Footprint& f) {
  const glm::vec2 local[] = {{-f.half.x, -f.half.y}, {f.half.x, -f.half.y}, {f.half.x, f.half.y}, {-f.half.x, f.half.y}};
  std::array<glm::vec2, 4> out;
  for (size_t i = 0; i < 4; ++i) out[i] = f.centre + rotatedAboutY(local[i], f.heading);
  return out;
}

Polygon counterClockwise(const std::array<glm::vec2, 4>& c) {
  Polygon p(c.begin(), c.end());
  if (cross(p[1] - p[0], p[2] - p[0]) < 0) std::reverse(p.begin(), p.end());
  return p;
}

float degreesOff(float radians) {
  float d = std::remainder(radians * 180.0f / std::numbers::pi_v<float>, 360.0f);
  return std::abs(d);
}

}  // namespace

std::optional<Approach> approachNamed(const std::string& name) {
  if (name == "any") return Approach::Any;
  if (name == "nose-in") return Approach::NoseIn;
  if (name == "reverse-in") return Approach::ReverseIn;
  return std::nullopt;
}

BayReading readBay(const Footprint& car, const Footprint& bay, const BayRule& rule,
                   const std::array<glm::vec2, 4>& wheels, bool standing) {
  BayReading r;
  auto carCorners = cornersOf(car);
  auto inBay = [&](glm::vec2 world, float slack = 0) {
    glm::vec2 p = rotatedAboutY(world - bay.centre, -bay.heading);
    return std::abs(p.x) <= bay.half.x + slack && std::abs(p.y) <= bay.half.y + slack;
  };
  // Front left, front right, rear left, rear right, as the hint and the marks name them.
  const size_t order[] = {0, 1, 3, 2};
  for (size_t i = 0; i < 4; ++i) {
    r.corners[i] = carCorners[order[i]];
    r.cornerOut[i] = !inBay(r.corners[i]);
  }
  float carArea = 4 * car.half.x * car.half.y;
  r.share = carArea > 0 ? area(clipped(counterClockwise(carCorners), counterClockwise(cornersOf(bay)))) / carArea : 0;

  // Nose in: the car faces the way the bay's -Z end points (its far end, as the lines are drawn).
  float off = car.heading - bay.heading;
  float noseIn = degreesOff(off), reverseIn = degreesOff(off + std::numbers::pi_v<float>);
  bool wrongWay = false;
  switch (rule.approach) {
    case Approach::Any: r.headingOffDeg = std::min(noseIn, reverseIn); break;
    case Approach::NoseIn: r.headingOffDeg = noseIn; wrongWay = reverseIn < noseIn; break;
    case Approach::ReverseIn: r.headingOffDeg = reverseIn; wrongWay = noseIn < reverseIn; break;
  }
  bool wheelsIn = true;
  for (glm::vec2 w : wheels) wheelsIn = wheelsIn && inBay(car.centre + rotatedAboutY(w, car.heading));
  bool lined = r.headingOffDeg <= rule.maxHeadingDeg;
  r.placed = lined && wheelsIn && r.share >= rule.insideShare - 1e-4f;
  r.in = r.placed && standing;
  r.state = r.in ? BayState::In : r.share > 0 ? BayState::Partly : BayState::Outside;

  // One thing to do, the one that matters first. Nothing while the car is not over the bay yet.
  if (r.share <= 0) r.hint = BayHint::None;
  else if (r.in) r.hint = BayHint::HoldStill;
  else if (r.placed) r.hint = BayHint::Stop;
  else if (wrongWay && r.share > 0.5f) r.hint = BayHint::TurnRound;
  else if (!lined && r.share > 0.5f) r.hint = BayHint::StraightenUp;
  else {
    // The least shift (in the bay's frame) that brings the car's extent inside,
    // told in the driver's own terms.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2 c : carCorners) {
      glm::vec2 p = rotatedAboutY(c - bay.centre, -bay.heading);
      lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    glm::vec2 shift(0);
    for (int a = 0; a < 2; ++a) {
      if (lo[a] < -bay.half[a]) shift[a] = -bay.half[a] - lo[a];
      if (hi[a] > bay.half[a]) shift[a] += bay.half[a] - hi[a];
    }
    glm::vec2 world = rotatedAboutY(shift, bay.heading);
    glm::vec2 inCar = rotatedAboutY(world, -car.heading);  // x right, y back
    if (glm::length(inCar) < 1e-3f) r.hint = lined ? BayHint::None : BayHint::StraightenUp;
    else if (std::abs(inCar.y) >= std::abs(inCar.x)) r.hint = inCar.y < 0 ? BayHint::ForwardALittle : BayHint::BackALittle;
    else r.hint = inCar.x > 0 ? BayHint::MoreRight : BayHint::MoreLeft;
  }
  return r;
}

const char* hintKey(BayHint hint) {
  switch (hint) {
    case BayHint::None: return "";
    case BayHint::StraightenUp: return "park.straighten";
    case BayHint::TurnRound: return "park.turn_round";
    case BayHint::ForwardALittle: return "park.forward";
    case BayHint::BackALittle: return "park.back";
    case BayHint::MoreLeft: return "park.left";
    case BayHint::MoreRight: return "park.right";
    case BayHint::Stop: return "park.stop";
    case BayHint::HoldStill: return "park.hold";
  }
  return "";
}

}  // namespace parking_aids
