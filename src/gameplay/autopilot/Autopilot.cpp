#include "gameplay/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/TriggerZones.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using autopilot::Box;
using autopilot::Pose;

namespace {

constexpr float kDriverPi = groundplane::kPi;
constexpr float kKmh = 3.6f;
constexpr float kManoeuvreKmh = 8.0f;   // the speed the route's tightest turn is planned for
constexpr float kCruise = 5.5f;         // m/s on the straight
constexpr float kTurning = 2.6f;        // m/s in a full turn
constexpr float kReversing = 1.8f;      // m/s
constexpr float kStopDecel = 1.2f;      // m/s², the planned slowing to a stop
const float kMargins[] = {0.25f, 0.15f, 0.06f};  // room kept to obstacles, tighter when no route is found
constexpr float kTightness = 20.0f;  // metres of route worth one metre of room to obstacles

float wrapTurn(float a) {
  a = std::fmod(a + kDriverPi, 2 * kDriverPi);
  if (a < 0) a += 2 * kDriverPi;
  return a - kDriverPi;
}

// A collider's footprint on the ground.
Box footprintOf(const engine::BoxCollider& c) {
  const engine::Transform& t = c.transform();
  glm::vec3 centre = t.TransformPoint(c.center);
  glm::vec3 scale = t.lossyScale();
  glm::vec3 f = t.forward();
  return {centre.x, -centre.z, std::atan2(-f.z, f.x), std::abs(c.size.x * scale.x) / 2, std::abs(c.size.z * scale.z) / 2};
}

}  // namespace

namespace autopilot {
namespace {

// The chosen car's shape and turning, from its collider and controller.
CarShape shapeOf(const engine::GameObject& car, const engine::CarController& controller) {
  CarShape shape;
  auto* box = car.GetComponent<engine::BoxCollider>();
  glm::vec3 size = box ? box->size : glm::vec3(1.8f, 1.0f, 4.2f);
  glm::vec3 centre = box ? box->center : glm::vec3(0.0f);
  shape.halfWidth = size.x / 2;
  shape.halfLength = size.z / 2;
  shape.boxBehindOrigin = centre.z;  // forward is -z
  // The rear axle sits half a wheelbase behind the axles' midpoint.
  shape.axleToCentre = controller.wheelbase / 2 + controller.wheelsBack - centre.z;
  float lock = controller.steerLockAt(kManoeuvreKmh);
  // Some room over the geometric turn, for the tyres' slip and the steering's lag.
  shape.turnRadius = 1.2f * controller.wheelbase / std::tan(lock * kDriverPi / 180);
  return shape;
}

Goal goalOf(const engine::GameObject& zone) {
  Goal g;
  g.kind = zone.GetComponent<ParkingCollider>() ? Goal::Park : Goal::Pass;
  if (auto* box = zone.GetComponent<engine::BoxCollider>()) g.zone = footprintOf(*box);
  return g;
}

}  // namespace

Pose poseOf(const CarShape& shape, glm::vec3 origin, glm::vec3 forward) {
  float heading = std::atan2(-forward.z, forward.x);
  float bx = origin.x - shape.boxBehindOrigin * forward.x, by = -(origin.z - shape.boxBehindOrigin * forward.z);
  return rearAxleFor(shape, bx, by, heading);
}

Placement placementAt(const CarShape& car, const Pose& p) {
  Box b = carBox(car, p, 0);
  // Back from the box centre to the object's origin, in world x and z.
  float fx = std::cos(p.heading), fz = -std::sin(p.heading);
  return {b.x + car.boxBehindOrigin * fx, -b.y + car.boxBehindOrigin * fz, (p.heading - kDriverPi / 2) * 180 / kDriverPi};
}

std::optional<LevelView> readLevel() {
  QZ_GameController* c = QZ_GameController::instance.get();
  Level_Data* data = c ? c->level() : nullptr;
  engine::GameObject* car = c ? c->chosenCar() : nullptr;
  auto* controller = car ? car->GetComponent<engine::CarController>() : nullptr;
  if (!data || !controller) return std::nullopt;
  LevelView view;
  view.shape = shapeOf(*car, *controller);
  engine::Transform* spawn = data->playerCar.empty() ? nullptr : data->playerCar.front().SpawnPoint.get();
  const engine::Transform& at = spawn ? *spawn : car->transform();
  view.start = poseOf(view.shape, at.position(), at.forward());
  for (const Objectives_Info& o : data->Objectives)
    if (engine::GameObject* zone = o.FinishPoint.get()) view.goals.push_back(goalOf(*zone));

  Layout& layout = view.layout;
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  auto extend = [&](float x, float y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  };
  extend(view.start.x, view.start.y);
  for (const Goal& g : view.goals) extend(g.zone.x, g.zone.y);
  if (engine::GameObject* level = data->LevelObject.get())
    for (engine::BoxCollider* box : level->GetComponentsInChildren<engine::BoxCollider>(true)) {
      const engine::GameObject& owner = box->gameObject();
      if (!box->isActiveAndEnabled() || owner.GetComponent<ParkingCollider>() || owner.GetComponent<QZ_Finish>()) continue;
      // Triggers are in the way only when they end the attempt; nothing high above the car counts.
      if (box->isTrigger && !owner.GetComponent<QZ_Fail>()) continue;
      glm::vec3 bottom = box->transform().TransformPoint(box->center - glm::vec3(0, box->size.y / 2, 0));
      if (bottom.y > 1.8f) continue;
      Box b = footprintOf(*box);
      layout.obstacles.push_back(b);
      if (b.halfWidth < 20 && b.halfLength < 20) extend(b.x, b.y);
    }
  layout.minX = minX - 15, layout.maxX = maxX + 15, layout.minY = minY - 15, layout.maxY = maxY + 15;
  return view;
}

std::optional<PlanResult> chooseRoute(const Layout& layout, const CarShape& car, const Pose& start, int startDirection,
                                      const Goal& goal, int escapeDirection, float* marginUsed) {
  // The roomiest route first; a tighter one when that is all there is, or
  // when the roomy one goes a long way round or back and forth.
  std::optional<PlanResult> chosen;
  float chosenScore = 0;
  float straight = std::hypot(goal.zone.x - start.x, goal.zone.y - start.y);
  for (float margin : kMargins) {
    auto result = plan(layout, car, start, startDirection, goal, margin, escapeDirection);
    if (!result || result->points.empty()) continue;
    float score = result->cost + kTightness * (kMargins[0] - margin);
    if (!chosen || score < chosenScore) {
      chosen = std::move(result), chosenScore = score;
      if (marginUsed) *marginUsed = margin;
    }
    bool backAndForth = false;
    for (size_t i = 1; i < chosen->points.size() && !backAndForth; ++i)
      backAndForth = chosen->points[i].direction != chosen->points[i - 1].direction;
    if (chosen->cost < 1.3f * straight + 6.0f && !(backAndForth && goal.kind == Goal::Pass)) break;
  }
  return chosen;
}

std::vector<PathPoint> wholeRoute(const LevelView& level) {
  std::vector<PathPoint> all;
  Pose from = level.start;
  int direction = 0;
  for (const Goal& goal : level.goals) {
    auto leg = chooseRoute(level.layout, level.shape, from, direction, goal, 0);
    if (!leg) break;
    all.insert(all.end(), leg->points.begin(), leg->points.end());
    from = all.back().pose;
    direction = goal.kind == Goal::Pass ? all.back().direction : 0;
  }
  return all;
}

}  // namespace autopilot

Autopilot* Autopilot::engage(engine::World& world) {
  QZ_GameController* controller = QZ_GameController::instance.get();
  if (!controller || &controller->gameObject().world() != &world) return nullptr;
  if (auto* existing = controller->GetComponent<Autopilot>()) return existing;
  return &controller->gameObject().AddComponent<Autopilot>();
}

void Autopilot::OnDisable() {
  if (controller_) controller_->setInput({});
}

Pose Autopilot::carPose() const {
  const engine::GameObject* car = car_.get();
  auto* rb = car ? car->GetComponent<engine::Rigidbody>() : nullptr;
  if (!rb || !rb->native()) return {};
  // The physics pose of this step, not the drawn one between steps.
  const btTransform& t = rb->native()->getWorldTransform();
  btVector3 com(rb->centerOfMassOffset.x, rb->centerOfMassOffset.y, rb->centerOfMassOffset.z);
  btVector3 origin = t.getOrigin() - t.getBasis() * com;
  btVector3 f = t.getBasis() * btVector3(0, 0, -1);
  return autopilot::poseOf(shape_, {origin.x(), origin.y(), origin.z()}, {f.x(), f.y(), f.z()});
}

bool Autopilot::setUp() {
  QZ_GameController* c = QZ_GameController::instance.get();
  engine::GameObject* car = c ? c->chosenCar() : nullptr;
  controller_ = car ? car->GetComponent<engine::CarController>() : nullptr;
  if (!controller_ || !controller_->engineRunning()) return false;
  auto view = autopilot::readLevel();
  if (!view) return false;
  car_ = car;
  shape_ = view->shape;
  layout_ = std::move(view->layout);
  ready_ = true;
  engine::Log::message("Autopilot drives " + car->name() + " (turns within " + std::to_string(shape_.turnRadius) +
                       " m) among " + std::to_string(layout_.obstacles.size()) + " obstacles");
  return true;
}

std::optional<autopilot::Goal> Autopilot::currentGoal() const {
  QZ_GameController* c = QZ_GameController::instance.get();
  Level_Data* level = c ? c->level() : nullptr;
  if (!level) return std::nullopt;
  int index = int(level->Objectives.size()) - GameManager::Instance().Objectives;
  if (index < 0 || index >= int(level->Objectives.size())) return std::nullopt;
  engine::GameObject* zone = level->Objectives[size_t(index)].FinishPoint.get();
  if (!zone || !zone->GetComponent<engine::BoxCollider>()) return std::nullopt;
  return autopilot::goalOf(*zone);
}

bool Autopilot::replan(const std::string& why, int escapeDirection) {
  auto goal = currentGoal();
  route_.clear();
  arrived_ = false;
  if (!goal) return false;
  goal_ = *goal;
  Seen from = exactly();
  Pose start = from.pose;
  float speed = from.speed;
  int direction = speed > 0.5f ? 1 : speed < -0.5f ? -1 : 0;
  float chosenMargin = 0;
  auto chosen = autopilot::chooseRoute(layout_, shape_, start, direction, goal_, escapeDirection, &chosenMargin);
  if (chosen) {
    route_ = std::move(chosen->points);
    ++plans_;
    near_ = segmentStart_ = 0;
    segmentEnd_ = 0;
    while (segmentEnd_ + 1 < route_.size() && route_[segmentEnd_ + 1].direction == route_[0].direction) ++segmentEnd_;
    stuckSeconds_ = settleSeconds_ = 0;
    int turns = 0;
    for (size_t i = 1; i < route_.size(); ++i) turns += route_[i].direction != route_[i - 1].direction;
    engine::Log::message("Autopilot: route for objective " + std::to_string(objective_ + 1) + " (" + why + "), " +
                         std::to_string(route_.size()) + " points, " + std::to_string(turns) +
                         " changes of direction, " + std::to_string(chosen->expanded) + " positions tried, margin " +
                         std::to_string(chosenMargin));
    return true;
  }
  ++failedPlans_;
  engine::Log::error("Autopilot: no route to objective " + std::to_string(objective_ + 1) + " (" + why + ")");
  return false;
}

void Autopilot::drive(const engine::DriveInput& in) { controller_->setInput(in); }

bool Autopilot::playing() const {
  GameManager& gm = GameManager::Instance();
  return controller_ && controller_->engineRunning() && !gm.isLoose() && gm.Objectives > 0;
}

void Autopilot::keepOnObjective() {
  GameManager& gm = GameManager::Instance();
  QZ_GameController* c = QZ_GameController::instance.get();
  int index = c && c->level() ? int(c->level()->Objectives.size()) - gm.Objectives : -1;
  const float dt = engine::Time::fixedDeltaTime();
  if (index != objective_) {
    objective_ = index;
    replan("next objective");
  } else if (backingOff()) {
    if ((backOffSeconds_ -= dt) <= 0) {
      backOff_ = 0;
      replan("after backing off");
    }
  } else if (route_.empty() && failedPlans_ < 8 && (retryIn_ -= dt) <= 0) {
    retryIn_ = 0.5f * float(failedPlans_);  // the car settles meanwhile; searching the same again costs
    replan("again");
  }
}

Autopilot::Seen Autopilot::exactly() const { return {carPose(), controller_->currentSpeed() / kKmh}; }

void Autopilot::FixedUpdate() {
  if (!ensureReady()) return;
  if (!playing()) {
    drive({});
    return;
  }
  keepOnObjective();
  if (backingOff()) {
    // Wedged with no way out found: back off blindly a little, then look again.
    drive({.throttle = 0.6f * float(backingOff())});
    return;
  }
  drive(route_.empty() ? engine::DriveInput{} : follow(exactly(), engine::Time::fixedDeltaTime()));
}

bool Autopilot::parkedAsSeen(const Seen& seen) const { return autopilot::standsIn(shape_, seen.pose, goal_.zone, 0.02f); }

engine::DriveInput Autopilot::follow(const Seen& seen, float dt) {
  if (route_.empty()) return {};
  Pose p = seen.pose;
  float speed = seen.speed;
  int dir = route_[segmentStart_].direction;
  engine::DriveInput in;

  // The nearest route point ahead on this segment.
  size_t best = near_;
  float bestD = 1e9f;
  for (size_t i = near_; i <= segmentEnd_ && i < near_ + 60; ++i) {
    float d = std::hypot(route_[i].pose.x - p.x, route_[i].pose.y - p.y);
    if (d < bestD) bestD = d, best = i;
  }
  near_ = best;
  const Pose& end = route_[segmentEnd_].pose;
  float endHeadingX = std::cos(end.heading) * dir, endHeadingY = std::sin(end.heading) * dir;
  // How far along the segment's last direction the car still has to go (negative once past it).
  float toEnd = std::max(float(segmentEnd_ - near_) * autopilot::kPathSpacing,
                         (end.x - p.x) * endHeadingX + (end.y - p.y) * endHeadingY);
  if (segmentEnd_ == near_) toEnd = (end.x - p.x) * endHeadingX + (end.y - p.y) * endHeadingY;
  bool last = segmentEnd_ + 1 >= route_.size();
  bool throughGate = last && goal_.kind == autopilot::Goal::Pass;

  // Off the route, or pushing against something: plan again from here.
  float headingError = std::abs(wrapTurn(route_[near_].pose.heading - p.heading));
  if (bestD > 1.2f || headingError > 0.7f) {
    replan("off the route");
    return {};
  }
  if (!arrived_ && std::abs(speed) < 0.15f) stuckSeconds_ += dt;
  else stuckSeconds_ = 0;
  if (stuckSeconds_ > stuckAfter_) {
    if (!replan("stuck", -dir)) {  // out the way it came
      backOff_ = -dir;
      backOffSeconds_ = 0.8f;
    }
    return {};
  }

  // At the end of a segment: stop, then the next one (or stand in the bay).
  if (toEnd < endTolerance_ && !throughGate) {
    if (std::abs(speed) > stopSpeed_) {
      in.throttle = speed > 0 ? -1.0f : 1.0f;  // brake
      return in;
    }
    if (!last) {
      segmentStart_ = segmentEnd_ + 1;
      near_ = segmentStart_;
      segmentEnd_ = segmentStart_;
      int next = route_[segmentStart_].direction;
      while (segmentEnd_ + 1 < route_.size() && route_[segmentEnd_ + 1].direction == next) ++segmentEnd_;
      stuckSeconds_ = 0;
      return in;
    }
    if (!arrived_) {
      arrived_ = true;
      settleSeconds_ = 0;
    }
  }
  if (arrived_) {
    // Parked: wait out the bay's count, or set the car straight when it stands over a line.
    settleSeconds_ += dt;
    if (settleSeconds_ > 0.5f && !parkedAsSeen(seen)) replan("not inside the bay");
    return in;
  }

  // Steering: aim at a point ahead on the route (a point beyond its end on the end's line).
  float lookahead = (dir > 0 ? 1.7f : 1.5f) + 0.45f * std::abs(speed);
  size_t ahead = std::min(segmentEnd_, near_ + size_t(lookahead / autopilot::kPathSpacing));
  float tx = route_[ahead].pose.x, ty = route_[ahead].pose.y;
  float beyond = lookahead - float(ahead - near_) * autopilot::kPathSpacing;
  if (ahead == segmentEnd_ && beyond > 0) tx += endHeadingX * beyond, ty += endHeadingY * beyond;
  float motion = p.heading + (dir < 0 ? kDriverPi : 0.0f);
  float dx = tx - p.x, dy = ty - p.y;
  float distance = std::max(0.3f, std::hypot(dx, dy));
  float alpha = wrapTurn(std::atan2(dy, dx) - motion);
  float curvature = 2 * std::sin(alpha) / distance;  // of the motion, left positive
  float lockDegrees = controller_->steerLockAt(speed * kKmh);
  float wheel = std::atan(controller_->wheelbase * curvature);  // radians, left positive, driving forward
  // Backing up, the same bend of the path needs the wheels the other way.
  in.steer = std::clamp(-float(dir) * wheel / (lockDegrees * kDriverPi / 180), -1.0f, 1.0f);

  // Speed: slower in turns and backwards, and down to a stop at the end of the segment.
  float bend = 0;
  for (size_t i = near_; i <= std::min(segmentEnd_, near_ + 40); i += 5)
    bend = std::max(bend, std::abs(wrapTurn(route_[std::min(segmentEnd_, i + 5)].pose.heading - route_[i].pose.heading)));
  float turning = bend / (5 * autopilot::kPathSpacing) * shape_.turnRadius;  // 1 in the tightest turn
  float turnSpeed = kTurning * turnScale_;
  float target = dir > 0 ? kCruise + (turnSpeed - kCruise) * std::clamp(turning * 1.5f, 0.0f, 1.0f) : kReversing;
  if (!throughGate) target = std::min(target, std::sqrt(2 * kStopDecel * std::max(0.0f, toEnd - 0.05f)) + 0.15f);
  float along = speed * float(dir);  // speed the way the segment goes
  float error = target - along;
  float pedal = std::clamp(0.1f + 0.7f * error, -1.0f, 1.0f);
  if (pedal < 0 && pedal > -0.35f) pedal = 0;  // easing off: the engine holds the car back enough
  in.throttle = pedal * float(dir);
  return in;
}
