/*
 * Works in two stages: trailMarks walks a route and picks the places for arrows and turn posts,
 * and buildTrail makes glowing meshes from those marks. The first stage touches no scene object.
 * It also does the change from the planner's ground plane to world axes, so buildTrail takes
 * positions and yaws as they are. The caller holds the returned root and removes the whole trail
 * by destroying it.
 */
#include "gameplay/autopilot/HintGhostTrail.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/aids/GlowingMesh.h"
#include "gameplay/levels/Ground.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace hint_trail {
namespace {

constexpr float kTrailLift = 0.04f;  // over the road's markings, under the bay outline's glow
constexpr float kArrowWidth = 0.9f, kArrowLength = 0.85f;

// The plane's y runs along world -Z, hence the sign change. An arrow at yaw 0 looks along -Z,
// which is a plane heading of 90 degrees, so 90 is taken off: heading 0 gives yaw -90 and looks
// along +X. In reverse the arrow is turned by 180, because it shows the movement and not the nose.
Mark markAt(const autopilot::CarShape& shape, const autopilot::PathPoint& p, MarkKind kind) {
  autopilot::Box box = autopilot::carBox(shape, p.pose, 0);
  float moving = p.pose.heading + (p.direction < 0 ? groundplane::kPi : 0.0f);
  return {box.x, -box.y, (moving - groundplane::kPi / 2) * 180 / groundplane::kPi, kind};
}

engine::MeshRenderer& glowing(engine::GameObject& parent, const char* name, const char* mesh, glm::vec3 size,
                              engine::Color colour) {
  engine::MeshRenderer& r = aids::glowingMesh(aids::childOf(parent, name), mesh, size, colour);
  r.material.emissionStrength = 1.1f;
  return r;
}

}  // namespace

std::vector<Mark> trailMarks(const std::vector<autopilot::PathPoint>& route, const autopilot::CarShape& shape,
                             float spacing) {
  std::vector<Mark> marks;
  if (route.size() < 2) return marks;
  float sinceArrow = spacing;  // the first arrow right where the car stands
  for (size_t i = 0; i < route.size(); ++i) {
    const autopilot::PathPoint& p = route[i];
    if (i > 0) {
      const autopilot::Pose& a = route[i - 1].pose;
      // Measured along the rear axle's path from point to point, so a gap is rounded up to the
      // next point: with spacing 1.6 and points 0.5 m apart, the second arrow comes at 2.0 m.
      sinceArrow += std::hypot(p.pose.x - a.x, p.pose.y - a.y);
      if (p.direction != route[i - 1].direction) {
        // The previous point is where the car stands when it changes direction; the current one
        // already belongs to the new way.
        marks.push_back(markAt(shape, route[i - 1], MarkKind::Turn));
        sinceArrow = spacing;  // the new way is shown at once
      }
    }
    // The end gets its arrow whatever the gap, so the last two may stand closer together than the
    // spacing.
    bool last = i + 1 == route.size();
    if (sinceArrow >= spacing || last) {
      marks.push_back(markAt(shape, p, p.direction < 0 ? MarkKind::Reverse : MarkKind::Forward));
      sinceArrow = 0;
    }
  }
  return marks;
}

engine::GameObject* buildTrail(const std::vector<Mark>& marks, const Colours& colours) {
  if (marks.empty()) return nullptr;
  engine::GameObject& root = engine::GameObject::Create("HintTrail");
  // A flat triangle: a box narrowing to a point along its height, laid down
  // so that the point looks along -Z.
  const glm::quat laidDown = glm::angleAxis(-groundplane::kPi / 2, glm::vec3(1, 0, 0));
  for (const Mark& m : marks) {
    glm::quat yaw = glm::angleAxis(glm::radians(m.yawDegrees), glm::vec3(0, 1, 0));
    if (m.kind == MarkKind::Turn) {
      engine::GameObject& turn = aids::childOf(root, "Turn");
      turn.transform().setLocalPosition({m.x, 0, m.z});
      glowing(turn, "Disc", "cylinder", {1.5f, 0.03f, 1.5f}, colours.turn).transform().setLocalPosition({0, kTrailLift, 0});
      // Lifted by half its height of 1.4.
      auto& post = glowing(turn, "Post", "cylinder", {0.14f, 1.4f, 0.14f}, colours.turn);
      post.transform().setLocalPosition({0, 0.7f, 0});
      continue;
    }
    engine::GameObject& arrow = aids::childOf(root, m.kind == MarkKind::Reverse ? "Back" : "Ahead");
    arrow.transform().setLocalPosition({m.x, kTrailLift, m.z});
    // The yaw sits on the parent and the laying down on the head, so the triangle is first laid
    // flat and then turned about the vertical.
    arrow.transform().setLocalRotation(yaw);
    auto& head = glowing(arrow, "Head", "rounded_box", {kArrowWidth, kArrowLength, 0.03f},
                         m.kind == MarkKind::Reverse ? colours.reverse : colours.forward);
    head.radius = 0.01f;
    head.taper = {0.96f, 0.0f};
    head.transform().setLocalRotation(laidDown);
  }
  return &root;
}

}  // namespace hint_trail
