#pragma once
// The hint's route drawn on the ground: arrows along the way the car should
// move (one colour forward, another backing up) and a post with a disc at
// every point where it stops and changes direction. The marks are worked out
// apart from the scene (trailMarks) so they can be checked on their own.
#include <vector>

#include "gameplay/autopilot/Planner.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

namespace hint_trail {

enum class MarkKind { Forward, Reverse, Turn };

struct Mark {
  float x = 0, z = 0;      // world ground position
  float yawDegrees = 0;    // about +Y; an arrow's point looks along its -Z turned by this
  MarkKind kind = MarkKind::Forward;
};

// Arrows about `spacing` metres apart under the middle of the car's box,
// pointing the way it moves, with the last arrow at the route's end, and a
// turn mark where the direction changes.
std::vector<Mark> trailMarks(const std::vector<autopilot::PathPoint>& route, const autopilot::CarShape& shape,
                             float spacing);

struct Colours {
  engine::Color forward = engine::Color::rgb255(70, 210, 255);
  engine::Color reverse = engine::Color::rgb255(255, 150, 40);
  engine::Color turn = engine::Color::rgb255(255, 70, 200);
};

// Builds the marks as objects under a new root named "HintTrail"; null when
// there is nothing to draw.
engine::GameObject* buildTrail(const std::vector<Mark>& marks, const Colours& colours);

}  // namespace hint_trail
