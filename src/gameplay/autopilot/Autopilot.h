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

 protected:
  // What the driver makes of the car: where it stands and how fast it rolls
  // (m/s, forward positive). The autopilot sees it exactly.
  struct Seen {
    autopilot::Pose pose;
    float speed = 0;
  };
  bool ensureReady() { return ready_ || setUp(); }
  bool playing() const;             // the engine runs and objectives are left, not lost
  void keepOnObjective();           // plans for the current objective, retries, backs off a wedged car
  // The way a wedged car is backed off blindly (0 while it is not).
  int backingOff() const { return route_.empty() ? backOff_ : 0; }
  // One look at the car and what to do about it, `dt` seconds after the last.
  engine::DriveInput follow(const Seen& seen, float dt);
  // Whether the car stands parked, as the driver judges it at the end of the route.
  virtual bool parkedAsSeen(const Seen& seen) const;
  Seen exactly() const;
  const autopilot::Pose& segmentEnd() const { return route_[segmentEnd_].pose; }
  void drive(const engine::DriveInput& in);
  float turnScale_ = 1;        // of the speed the tightest turns are driven at
  float stuckAfter_ = 2.5f;    // seconds standing against something before looking for another way
  float endTolerance_ = 0.08f; // metres short of a segment's end that count as there
  float stopSpeed_ = 0.25f;    // m/s: slower than this counts as stopped at a segment's end
  engine::CarController* controller_ = nullptr;
  autopilot::Goal goal_;

 private:
  bool setUp();
  std::optional<autopilot::Goal> currentGoal() const;
  bool replan(const std::string& why, int escapeDirection = 0);

  engine::Handle<engine::GameObject> car_;
  autopilot::CarShape shape_;
  autopilot::Layout layout_;
  bool ready_ = false;

  std::vector<autopilot::PathPoint> route_;
  int objective_ = -1;  // index of the objective the route is for
  size_t segmentEnd_ = 0, near_ = 0, segmentStart_ = 0;
  bool arrived_ = false;
  int plans_ = 0, failedPlans_ = 0;
  float stuckSeconds_ = 0, settleSeconds_ = 0, retryIn_ = 0;
  int backOff_ = 0;  // the way to back off a wedged car (0: not backing off)
  float backOffSeconds_ = 0;
};
