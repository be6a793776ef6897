#pragma once
// A driver for the level being played: it reads the level's layout (its
// solid pieces, fail zones and the zone of the current objective), finds a
// route for the chosen car, and drives it with the player's own controls,
// the car's drive input, step by step; it never moves the car itself.
// After each objective it plans the next one; when the car strays from the
// route or gets stuck it plans again from where the car stands.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "gameplay/autopilot/Planner.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/vehicle/CarController.h"

namespace engine {
class World;
}

namespace autopilot {

// The level being played as the planner sees it, for the chosen car.
struct LevelView {
  Layout layout;
  CarShape shape;
  std::vector<Goal> goals;  // every objective, in order
  Pose start;               // the car at the spawn point
};
std::optional<LevelView> readLevel();

// The route the autopilot takes to `goal`: with room to spare where it can,
// tighter where it must. `margin` tells the room kept.
std::optional<PlanResult> chooseRoute(const Layout& layout, const CarShape& car, const Pose& start, int startDirection,
                                      const Goal& goal, int escapeDirection, float* margin = nullptr);

// One route through every objective in turn, each leg from where the last ends.
std::vector<PathPoint> wholeRoute(const LevelView& level);

// The car object's position (world x, z) and its heading about +y in degrees, at a rear-axle pose.
struct Placement {
  float x = 0, z = 0, yawDegrees = 0;
};
Placement placementAt(const CarShape& car, const Pose& p);
// The rear-axle pose of a car object standing at `origin` (world) and facing `forward`.
Pose poseOf(const CarShape& car, glm::vec3 origin, glm::vec3 forward);

}  // namespace autopilot

class Autopilot : public engine::Component {
 public:
  // Puts an autopilot into the world's running level (once); null when the
  // world plays no level.
  static Autopilot* engage(engine::World& world);

  void FixedUpdate() override;
  void OnDisable() override;

  // The route being driven (empty before the first plan).
  const std::vector<autopilot::PathPoint>& route() const { return route_; }
  int plansMade() const { return plans_; }
  // The car's rear-axle pose on the ground, as the planner counts it.
  autopilot::Pose carPose() const;

 private:
  bool setUp();
  std::optional<autopilot::Goal> currentGoal() const;
  bool replan(const std::string& why, int escapeDirection = 0);
  engine::DriveInput follow();
  void drive(const engine::DriveInput& in);

  engine::Handle<engine::GameObject> car_;
  engine::CarController* controller_ = nullptr;
  autopilot::CarShape shape_;
  autopilot::Layout layout_;
  bool ready_ = false;

  std::vector<autopilot::PathPoint> route_;
  autopilot::Goal goal_;
  int objective_ = -1;  // index of the objective the route is for
  size_t segmentEnd_ = 0, near_ = 0, segmentStart_ = 0;
  bool arrived_ = false;
  int plans_ = 0, failedPlans_ = 0;
  float stuckSeconds_ = 0, settleSeconds_ = 0, retryIn_ = 0;
  int backOff_ = 0;  // the way to back off a wedged car (0: not backing off)
  float backOffSeconds_ = 0;
};
