#pragma once
// A car body from a few measurements: the lower body is a loft of rounded
// sections along the car (hood, doors, deck, cut by the wheel arches), the
// cabin a second loft on top of it with the windows laid on its surface, and
// lights, grille, bumpers and mirrors are rounded boxes set into the ends.
// Forward is -Z, right +X, up +Y; the body's coordinates are relative to
// kBodyCentre (the object the car's prefab places the body parts on), the
// wheels' relative to the hub, with the rim's face on +X (the prefab turns
// the left wheels round).
#include <algorithm>
#include <cmath>
#include <string>

#include "MeshBuild.h"

namespace mesh {

inline constexpr float kBodyCentreY = 0.75f;  // the prefabs' Body object stands this high

struct CarShape {
  const char* name;
  float length, width;
  float wheelbase, track, wheelRadius, tyreWidth;
  float wheelsBack;  // the axles' midpoint behind the car's centre
  float clearance;   // the underside above the ground
  // Top of the lower body: at the nose, along the doors, at the tail.
  float noseHeight, beltHeight, tailHeight;
  float planCorner;  // how round the corners are seen from above
  float shoulder;    // how round the body's top edge is
  // The cabin, by where it stands along the car (z, forward negative): the
  // windscreen's foot, the roof's front and back edge, the rear window's foot.
  float windscreenFoot, roofFront, roofBack, rearFoot;
  float roofHeight;
  float tumblehome;  // the cabin's sides lean in by this much at the roof
  int sideWindows;   // per side, 1..3
  glm::vec2 headlight, taillight;  // width, height
  float rimShare;    // rim radius over tyre radius
  int spokes;
  bool chromeBumpers = false, stripes = false, hoodScoop = false, bed = false, spoiler = false;
};

// How much a body is made of: the player's car in full, or the plainer
// variant for parked cars (they never move: the wheels are part of the body,
// the lamps are off, glass and tail lamps are dark trim: three parts
// instead of nine).
enum class Detail { Full, Plain };

class CarBody {
 public:
  explicit CarBody(const CarShape& s, Detail detail = Detail::Full) : s_(s), plain_(detail == Detail::Plain) {
    front_ = -s.length / 2;
    rear_ = s.length / 2;
    frontAxle_ = s.wheelsBack - s.wheelbase / 2;
    rearAxle_ = s.wheelsBack + s.wheelbase / 2;
  }

  Model build() const {
    Model m;
    lowerBody(into(m, "paint"));
    cabin(into(m, "paint"), into(m, "glass"));
    if (s_.hoodScoop) {
      float z = scoopZ();
      roundedBox(into(m, "paint"), glm::vec3(0, top(z) + 0.02f, z) - centre(), {0.62f, 0.13f, 0.8f}, 0.05f, fine(2));
    }
    ends(m);
    trim(m);
    if (plain_) standingWheels(into(m, "trim"), into(m, "light"));
    else wheel(m["tyre"], m["rim"]);
    return m;
  }

  // Where along the hood a scoop sits (its middle).
  float scoopZ() const { return (front_ + s_.windscreenFoot) / 2 + 0.1f; }

  // --- the lower body ---------------------------------------------------------

  // Half the width at z (rounded corners seen from above).
  float halfWidth(float z) const {
    float d = std::min(z - front_, rear_ - z);
    return s_.width / 2 - rounding(s_.planCorner, d);
  }
  float top(float z) const {
    float y;
    if (z < s_.windscreenFoot) {
      float t = (z - front_) / (s_.windscreenFoot - front_);
      y = s_.noseHeight + (s_.beltHeight - s_.noseHeight) * (1 - (1 - t) * (1 - t));
    } else if (z < s_.rearFoot) {
      y = s_.beltHeight;
    } else {
      float t = (z - s_.rearFoot) / (rear_ - s_.rearFoot);
      y = s_.beltHeight + (s_.tailHeight - s_.beltHeight) * t * t;
    }
    float d = std::min(z - front_, rear_ - z);
    return y - rounding(0.12f, d);
  }
  float bottom(float z) const {
    float d = std::min(z - front_, rear_ - z);
    float y = s_.clearance + rounding(0.16f, d);
    float arch = s_.wheelRadius + 0.05f;
    for (float axle : {frontAxle_, rearAxle_}) {
      float dz = std::abs(z - axle);
      if (dz < arch) y = std::max(y, s_.wheelRadius + std::sqrt(arch * arch - dz * dz));
    }
    return std::min(y, top(z) - 0.08f);
  }

  glm::vec3 lowerPoint(float u, float v) const {
    float z = front_ + u * s_.length;
    return section(v, halfWidth(z), halfWidth(z) - 0.05f, bottom(z), top(z), 0.07f, s_.shoulder, z);
  }

  void lowerBody(Part& p) const {
    Surface s = [this](float u, float v) { return lowerPoint(u, v) - centre(); };
    std::vector<float> us = plain_ ? steps(0, 1, 12, 0.4f) : steps(0, 1, 40, 0.5f);
    std::vector<float> vs = plain_ ? plainSectionSteps() : sectionSteps();
    grid(p, s, us, vs, [this](float u) { return inside(front_ + u * s_.length); }, true);
    for (float u : {0.0f, 1.0f}) {
      std::vector<glm::vec3> loop;
      for (std::size_t i = 0; i + 1 < vs.size(); ++i) loop.push_back(s(u, vs[i]));
      cap(p, loop, {0, 0, u == 0 ? -1.0f : 1.0f});
    }
  }

  // --- the cabin ----------------------------------------------------------------

  float cabinZ(float u) const { return s_.windscreenFoot + u * (s_.rearFoot - s_.windscreenFoot); }
  float cabinU(float z) const { return (z - s_.windscreenFoot) / (s_.rearFoot - s_.windscreenFoot); }
  float roofAt(float z) const {
    float belt = s_.beltHeight, roof = s_.roofHeight;
    if (z < s_.roofFront) {
      float t = (z - s_.windscreenFoot) / (s_.roofFront - s_.windscreenFoot);
      return belt + (roof - belt) * (1 - std::pow(1 - t, 1.7f));
    }
    if (z > s_.roofBack) {
      float t = (s_.rearFoot - z) / (s_.rearFoot - s_.roofBack);
      return belt + (roof - belt) * (1 - std::pow(1 - t, 1.7f));
    }
    float t = (z - s_.roofFront) / (s_.roofBack - s_.roofFront);
    return roof + 0.025f * std::sin(kPi * t);
  }
  // Where the cabin, from its front (or back) foot, first stands `height` above the belt.
  float cabinUAt(float height, bool fromFront) const {
    for (int i = 0; i <= 1000; ++i) {
      float u = fromFront ? float(i) / 1000 : 1 - float(i) / 1000;
      if (roofAt(cabinZ(u)) - s_.beltHeight >= height) return u;
    }
    return fromFront ? 0.0f : 1.0f;
  }
  glm::vec3 cabinPoint(float u, float v) const {
    float z = cabinZ(u);
    float base = halfWidth(z) - 0.09f;
    float yTop = roofAt(z);
    float lean = s_.tumblehome * (yTop - s_.beltHeight) / std::max(0.01f, s_.roofHeight - s_.beltHeight);
    // An open section: it stands on the body, its foot sunk a little into it.
    return openSection(v, base, base - lean, s_.beltHeight - 0.03f, yTop, 0.1f, z);
  }

  void cabin(Part& paint, Part& glass) const {
    Surface s = [this](float u, float v) { return cabinPoint(u, v) - centre(); };
    auto in = [this](float u) { return glm::vec3(0, s_.beltHeight - 0.2f, cabinZ(u)) - centre(); };
    std::vector<float> us = steps(0, 1, plain_ ? 6 : 24, 0.3f);
    std::vector<float> vs = plain_ ? plainOpenSectionSteps() : openSectionSteps();
    grid(paint, s, us, vs, in);

    const float glassOut = 0.006f;
    float a = cabinU(s_.roofFront), b = cabinU(s_.roofBack);
    // Windscreen and rear window, between the pillars, a frame's width clear
    // of the roof's edge and of the body (a van's rear drops almost straight).
    const float perMetre = 1 / (s_.rearFoot - s_.windscreenFoot);
    grid(glass, s, steps(cabinUAt(0.06f, true), a - 0.02f * perMetre, fine(6)), steps(0.335f, 0.665f, fine(8)), in,
         false, glassOut);
    grid(glass, s, steps(b + 0.02f * perMetre, cabinUAt(0.1f, false), fine(5)), steps(0.345f, 0.655f, fine(8)), in,
         false, glassOut);
    // Side windows, split by the pillars.
    float first = a * 0.45f, last = b + (1 - b) * 0.5f;
    const int n = std::clamp(s_.sideWindows, 1, 3);
    float pillar = 0.022f;
    for (int i = 0; i < n; ++i) {
      float u0 = first + (last - first) * float(i) / float(n) + (i > 0 ? pillar : 0);
      float u1 = first + (last - first) * float(i + 1) / float(n) - (i + 1 < n ? pillar : 0);
      for (auto [v0, v1] : {std::pair{0.04f, 0.285f}, std::pair{0.715f, 0.96f}})
        grid(glass, s, steps(u0, u1, fine(6)), steps(v0, v1, fine(3)), in, false, glassOut);
    }
  }

  // --- lights, grille, bumpers -----------------------------------------------

  // Where the body's surface is, seen from ahead (or behind) at x, y.
  float endSurface(float x, float y, bool atFront) const {
    for (int i = 0; i <= 400; ++i) {
      float d = float(i) * 0.004f;
      float z = atFront ? front_ + d : rear_ - d;
      if (std::abs(x) < halfWidth(z) - 0.03f && y > bottom(z) + 0.02f && y < top(z) - 0.03f) return z;
    }
    return atFront ? front_ : rear_;
  }

  void ends(Model& m) const {
    for (bool atFront : {true, false}) {
      float out = atFront ? -1.0f : 1.0f;
      glm::vec2 lamp = atFront ? s_.headlight : s_.taillight;
      float y = (atFront ? s_.noseHeight : s_.tailHeight) - 0.1f - lamp.y / 2;
      float x = s_.width / 2 - 0.1f - lamp.x / 2;
      Part& light = into(m, atFront ? "headlight" : "taillight");
      for (float side : {-1.0f, 1.0f}) {
        float z = endSurface(side * x, y, atFront);
        roundedBox(light, glm::vec3(side * x, y, z + out * 0.015f - out * 0.12f) - centre(),
                   {lamp.x, lamp.y, 0.24f}, std::min(lamp.y, lamp.x) * 0.35f, fine(2));
      }
      Part& bumpers = into(m, s_.chromeBumpers ? "chrome" : "trim");
      float by = s_.clearance + 0.16f;
      float bz = endSurface(0, by, atFront);
      float half = halfWidth(atFront ? front_ + 0.1f : rear_ - 0.1f) + 0.03f;
      // A parked car keeps within its length: its bumpers barely stand proud.
      const float proud = plain_ ? 0.01f : 0.05f;
      roundedBox(bumpers, glm::vec3(0, by, bz + out * proud - out * 0.15f) - centre(), {2 * half, 0.2f, 0.3f},
                 0.08f, fine(3));
      // Number plates: on the front bumper, above the rear one.
      Part& plate = into(m, "plate");
      glm::vec2 plateSize(0.46f, 0.11f);
      if (atFront) {
        roundedBox(plate, glm::vec3(0, by, bz + out * (proud + 0.008f)) - centre(), {plateSize.x, plateSize.y, 0.02f},
                   0.01f, 1);
      } else {
        float py = by + 0.1f + plateSize.y / 2 + 0.03f;
        float pz = endSurface(0, py, false);
        roundedBox(plate, glm::vec3(0, py, pz + 0.012f - 0.03f) - centre(), {plateSize.x, plateSize.y, 0.06f}, 0.01f, 1);
      }
      if (atFront) {
        // Proud of the nose in its middle; the nose curves back behind its ends.
        float gw = std::min(2 * (x - lamp.x / 2) - 0.16f, s_.width * 0.42f);
        float gz = endSurface(0, y, true);
        roundedBox(into(m, "trim"), glm::vec3(0, y - 0.02f, gz - 0.025f + 0.1f) - centre(),
                   {gw, lamp.y + 0.06f, 0.2f}, 0.04f, fine(2));
      }
    }
  }

  void trim(Model& m) const {
    Part& t = into(m, "trim");
    // The floor pan behind the wheels, seen through the arches.
    float arch = 2 * s_.wheelRadius + 0.05f;
    float inner = s_.track / 2 - s_.tyreWidth / 2 - 0.05f;
    roundedBox(t, glm::vec3(0, (s_.clearance + arch) / 2, s_.wheelsBack) - centre(),
               {2 * inner, arch - s_.clearance, s_.length - 0.8f}, 0.05f, 1);
    // Mirrors by the windscreen's foot.
    float mz = s_.windscreenFoot + 0.28f * (s_.roofFront - s_.windscreenFoot);
    for (float side : {-1.0f, 1.0f})
      // Folded in on a parked car.
      roundedBox(t, glm::vec3(side * (halfWidth(mz) - (plain_ ? 0.1f : 0.04f)), s_.beltHeight + 0.07f, mz) - centre(),
                 {0.16f, 0.11f, 0.2f}, 0.04f, fine(2));
    if (s_.spoiler) {
      // A wing on two posts across the end of the deck.
      float z = rear_ - 0.22f, y = top(z) + 0.15f;
      roundedBox(t, glm::vec3(0, y, z) - centre(), {s_.width - 0.2f, 0.05f, 0.28f}, 0.02f, 1);
      for (float side : {-1.0f, 1.0f})
        roundedBox(t, glm::vec3(side * (s_.width / 2 - 0.35f), (y + top(z)) / 2 - 0.02f, z) - centre(),
                   {0.05f, y - top(z) + 0.04f, 0.12f}, 0.015f, 1);
    }
    if (!plain_) doorGaps(t);
    if (s_.hoodScoop) {
      // The scoop is body colour (see paint): only its intake is dark.
      float z = scoopZ();
      roundedBox(t, glm::vec3(0, top(z) + 0.035f, z - 0.405f) - centre(), {0.48f, 0.06f, 0.02f}, 0.008f, 1);
    }
    if (s_.bed) {
      // The load bed's cover, flush with the sides.
      float z0 = s_.rearFoot + 0.12f, z1 = rear_ - 0.14f;
      roundedBox(t, glm::vec3(0, s_.beltHeight - 0.02f, (z0 + z1) / 2) - centre(),
                 {2 * (halfWidth((z0 + z1) / 2) - 0.12f), 0.06f, z1 - z0}, 0.02f, 1);
    }
    if (s_.stripes) {
      Part& st = into(m, "stripe");
      for (float side : {-1.0f, 1.0f}) {
        stripe(st, side * 0.09f, side * 0.25f, front_ + 0.12f, s_.windscreenFoot - 0.02f, false);
        stripe(st, side * 0.09f, side * 0.25f, s_.roofFront + 0.05f, s_.roofBack - 0.05f, true);
        stripe(st, side * 0.09f, side * 0.25f, s_.rearFoot + 0.05f, rear_ - 0.1f, false);
      }
    }
  }

  // Thin dark lines on the sides where the doors meet: at the windscreen's
  // foot, at the pillars between the side windows, behind the last door.
  void doorGaps(Part& p) const {
    Surface s = [this](float u, float v) { return lowerPoint(u, v) - centre(); };
    auto in = [this](float u) { return inside(front_ + u * s_.length); };
    const float a = cabinU(s_.roofFront), b = cabinU(s_.roofBack);
    const float first = a * 0.45f, last = b + (1 - b) * 0.5f;
    const int doors = std::clamp(s_.sideWindows, 1, 2);  // a van's third window is over its sliding door
    std::vector<float> gaps;
    for (int i = 0; i <= doors; ++i) gaps.push_back(cabinZ(first + (last - first) * float(i) / float(doors)));
    gaps.front() = s_.windscreenFoot + 0.05f;
    for (float z : gaps) {
      float u = (z - front_) / s_.length, du = 0.006f / s_.length;
      // Up the right side's flank, and the same down the left's.
      for (auto [v0, v1] : {std::pair{0.15f, 0.27f}, std::pair{0.73f, 0.85f}})
        grid(p, s, {u - du, u + du}, steps(v0, v1, 2), in, true, 0.002f);
    }
  }

  // A painted band across the top of the body (or the roof) from z0 to z1.
  void stripe(Part& p, float x0, float x1, float z0, float z1, bool onRoof) const {
    Surface s = [=, this](float u, float v) {
      float z = z0 + u * (z1 - z0), x = x0 + v * (x1 - x0);
      return glm::vec3(x, (onRoof ? roofAt(z) : top(z)) + 0.004f, z) - centre();
    };
    grid(p, s, steps(0, 1, 10), {0, 1}, [&](float u) { return s(u, 0.5f) - glm::vec3(0, 1, 0); });
  }

  // --- the wheel ------------------------------------------------------------------

  // A parked car's wheels, in place: plain tyres in the trim and a flat hub
  // cap on each outer face.
  void standingWheels(Part& tyre, Part& cap) const {
    float r = s_.wheelRadius, w = s_.tyreWidth / 2, rr = r * s_.rimShare;
    std::vector<glm::vec2> profile = {{rr, w}, {r, w * 0.6f}, {r, -w * 0.6f}, {rr, -w}};
    for (float side : {-1.0f, 1.0f})
      for (float axle : {frontAxle_, rearAxle_}) {
        glm::vec3 hub = glm::vec3(side * s_.track / 2, r, axle) - centre();
        revolve(tyre, profile, 8, hub);
        // The face looks out: the profile runs from the middle out on the right, in on the left.
        std::vector<glm::vec2> face = side > 0 ? std::vector<glm::vec2>{{0.0f, w * 0.8f}, {rr, w * 0.8f}}
                                               : std::vector<glm::vec2>{{rr, -w * 0.8f}, {0.0f, -w * 0.8f}};
        revolve(cap, face, 8, hub);
      }
  }

  void wheel(Part& tyre, Part& rim) const {
    float r = s_.wheelRadius, w = s_.tyreWidth / 2, rr = r * s_.rimShare, c = 0.055f;
    std::vector<glm::vec2> t = {{rr - 0.01f, w * 0.9f}, {rr + 0.03f, w}};
    for (int i = 0; i <= 2; ++i) {
      float a = kPi / 2 * float(i) / 2;
      t.push_back({r - c + c * std::sin(a), w - c + c * std::cos(a)});
    }
    for (int i = 0; i <= 2; ++i) {
      float a = kPi / 2 * float(i) / 2;
      t.push_back({r - c + c * std::cos(a), -w + c - c * std::sin(a)});
    }
    t.push_back({rr + 0.03f, -w});
    t.push_back({rr - 0.01f, -w * 0.9f});
    revolve(tyre, t, 14);
    // The face: hub, dish and lip, from the middle out; then the inner disc.
    revolve(rim, {{0.0f, w * 0.78f}, {rr * 0.22f, w * 0.78f}, {rr * 0.3f, w * 0.55f}, {rr * 0.82f, w * 0.5f},
                  {rr * 0.92f, w * 0.82f}, {rr, w * 0.86f}, {rr, w * 0.7f}},
            14);
    revolve(rim, {{rr, -w * 0.8f}, {0.0f, -w * 0.8f}}, 10);
    for (int k = 0; k < s_.spokes; ++k) {
      Part spoke;
      float length = rr * 0.7f;
      roundedBox(spoke, {w * 0.62f, rr * 0.2f + length / 2, 0}, {0.05f, length, std::max(0.035f, rr * 0.9f / float(s_.spokes))},
                 0.015f, 1);
      float a = 2 * kPi * float(k) / float(s_.spokes);
      std::uint32_t first = std::uint32_t(rim.vertices.size());
      for (Vertex& v : spoke.vertices) {
        auto turn = [a](glm::vec3 q) {
          return glm::vec3(q.x, q.y * std::cos(a) - q.z * std::sin(a), q.y * std::sin(a) + q.z * std::cos(a));
        };
        rim.vertices.push_back({turn(v.p), turn(v.n), v.uv});
      }
      for (std::uint32_t i : spoke.indices) rim.indices.push_back(first + i);
    }
  }

 private:
  static float rounding(float radius, float d) {
    if (d >= radius) return 0;
    float e = radius - std::max(d, 0.0f);
    return radius - std::sqrt(std::max(0.0f, radius * radius - e * e));
  }

  glm::vec3 centre() const { return {0, kBodyCentreY, 0}; }

  // Steps along an edge: as many as given in full, one for a plain body.
  int fine(int full) const { return plain_ ? 1 : full; }
  // The part a piece goes into: the plain body folds the headlamps (off),
  // plates, chrome and stripes into a light grey part, the glass and the
  // tail lamps into the trim.
  Part& into(Model& m, const char* name) const {
    if (!plain_) return m[name];
    std::string n = name;
    if (n == "headlight" || n == "plate" || n == "chrome" || n == "stripe") n = "light";
    if (n == "glass" || n == "taillight") n = "trim";  // dark either way (the lamps are off): fewer draws
    return m[n];
  }
  glm::vec3 inside(float z) const { return glm::vec3(0, (bottom(z) + top(z)) / 2, z) - centre(); }

  // A closed rounded section round the car at z: v runs from the underside's
  // middle round the right, over the top and back round the left.
  static glm::vec3 section(float v, float hwBottom, float hwTop, float y0, float y1, float rb, float rt, float z) {
    float height = y1 - y0;
    rt = std::min(rt, height * 0.6f);
    rb = std::min(rb, std::max(0.005f, height - rt) * 0.5f);
    float side = v < 0.5f ? 1.0f : -1.0f;
    float t = v < 0.5f ? v : 1 - v;  // 0 underside middle .. 0.5 top middle
    glm::vec2 p;
    if (t < 0.06f) p = {glm::mix(0.0f, hwBottom - rb, t / 0.06f), y0};
    else if (t < 0.14f) {
      float a = -kPi / 2 + kPi / 2 * (t - 0.06f) / 0.08f;
      p = glm::vec2(hwBottom - rb, y0 + rb) + rb * glm::vec2(std::cos(a), std::sin(a));
    } else if (t < 0.28f) {
      float k = (t - 0.14f) / 0.14f;
      p = {glm::mix(hwBottom, hwTop, k), glm::mix(y0 + rb, y1 - rt, k)};
    } else if (t < 0.40f) {
      float a = kPi / 2 * (t - 0.28f) / 0.12f;
      p = glm::vec2(hwTop - rt, y1 - rt) + rt * glm::vec2(std::cos(a), std::sin(a));
    } else {
      p = {glm::mix(hwTop - rt, 0.0f, (t - 0.40f) / 0.10f), y1};
    }
    return {side * p.x, p.y, z};
  }
  static std::vector<float> sectionSteps() {
    static constexpr float kHalf[] = {0.0f, 0.06f, 0.1f, 0.14f, 0.21f, 0.28f, 0.32f, 0.36f, 0.40f, 0.45f};
    return mirrored(kHalf);  // ends where it starts: the loop closes
  }

  // The cabin's open section: v from the right foot up, over the roof, down the left.
  static glm::vec3 openSection(float v, float hwBottom, float hwTop, float y0, float y1, float r, float z) {
    r = std::min(r, std::max(0.001f, y1 - y0) * 0.5f);
    r = std::min(r, hwTop * 0.5f);
    float side = v < 0.5f ? 1.0f : -1.0f;
    float t = v < 0.5f ? v : 1 - v;  // 0 foot .. 0.5 roof middle
    glm::vec2 p;
    if (t < 0.30f) {
      float k = t / 0.30f;
      p = {glm::mix(hwBottom, hwTop, k), glm::mix(y0, y1 - r, k)};
    } else if (t < 0.42f) {
      float a = kPi / 2 * (t - 0.30f) / 0.12f;
      p = glm::vec2(hwTop - r, y1 - r) + r * glm::vec2(std::cos(a), std::sin(a));
    } else {
      p = {glm::mix(hwTop - r, 0.0f, (t - 0.42f) / 0.08f), y1};
    }
    return {side * p.x, p.y, z};
  }
  static std::vector<float> plainSectionSteps() {
    static constexpr float kHalf[] = {0.0f, 0.06f, 0.14f, 0.28f, 0.34f, 0.40f};
    return mirrored(kHalf);
  }
  static std::vector<float> plainOpenSectionSteps() {
    static constexpr float kHalf[] = {0.0f, 0.3f, 0.36f, 0.42f};
    return mirrored(kHalf);
  }
  static std::vector<float> openSectionSteps() {
    static constexpr float kHalf[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.34f, 0.38f, 0.42f, 0.46f};
    return mirrored(kHalf);
  }
  // The steps of half a section, the middle, and the same steps back.
  template <std::size_t N>
  static std::vector<float> mirrored(const float (&half)[N]) {
    std::vector<float> v(2 * N + 1);
    for (std::size_t i = 0; i < N; ++i) {
      v[i] = half[i];
      v[2 * N - i] = 1 - half[i];
    }
    v[N] = 0.5f;
    return v;
  }

  CarShape s_;
  bool plain_;
  float front_, rear_, frontAxle_, rearAxle_;
};

}  // namespace mesh
