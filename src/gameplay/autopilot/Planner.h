#pragma once
// The autopilot's route finder: a search over the car's own moves (forward
// and back, straight and at a few steering angles) on the ground plane of a
// level, around its obstacles, to a goal: through a gate or standing in a bay.
//
// Ground coordinates: x is the world's x, y is the world's -z, so that a
// heading (radians, counter-clockwise from +x) grows as the car turns left.
// A pose is the car's rear axle, the point a car turns about.
#include <optional>
#include <vector>

#include "gameplay/levels/Ground.h"

namespace autopilot {

struct Pose {
  float x = 0, y = 0, heading = 0;
};

// Rectangles on the ground, shared with the level check.
using groundplane::Box;
using groundplane::overlaps;

struct CarShape {
  float halfWidth = 0.9f, halfLength = 2.1f;
  float axleToCentre = 1.3f;  // from the rear axle forward to the centre of the car's box
  float turnRadius = 5.0f;    // the tightest the route may turn, at manoeuvring speed
  float boxBehindOrigin = 0;  // how far the box centre lies behind the car object's origin
};

// The car's box at a rear-axle pose, grown by `margin` on every side.
Box carBox(const CarShape& car, const Pose& p, float margin);
// The rear-axle pose of a car whose box centre is at (x, y) facing `heading`.
Pose rearAxleFor(const CarShape& car, float x, float y, float heading);

struct Layout {
  std::vector<Box> obstacles;  // solid pieces and zones the car must not enter
  float minX = -50, maxX = 50, minY = -50, maxY = 50;
};

struct Goal {
  enum Kind { Pass, Park } kind = Pass;
  Box zone;  // the gate's zone (its length axis is the way through) or the bay
};

struct PathPoint {
  Pose pose;
  int direction = 1;  // +1 forward, -1 reverse
};

struct PlanResult {
  std::vector<PathPoint> points;  // spaced about kPathSpacing apart
  float cost = 0;                 // metres, reversing and changes of direction weighing more
  int expanded = 0;
};

constexpr float kPathSpacing = 0.1f;

// `startDirection`: the way the car is rolling (0 when standing), so a plan
// that starts the other way pays for the stop. A car that starts against an
// obstacle may move its first metre regardless, to get free. Empty when no
// route is found.
// `escapeDirection`: the only way such a car may move to get free (0: either).
std::optional<PlanResult> plan(const Layout& layout, const CarShape& car, const Pose& start, int startDirection,
                               const Goal& goal, float margin, int escapeDirection = 0);

// Whether the car at `p` is clear of every obstacle with `margin` to spare.
bool clear(const Layout& layout, const CarShape& car, const Pose& p, float margin);

// Whether the car's box lies wholly inside the bay, `inset` from its edges.
bool standsIn(const CarShape& car, const Pose& p, const Box& bay, float inset);

}  // namespace autopilot
