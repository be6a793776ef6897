/*
 * Turns a press of the hint button into a ghost drive: a route search on another thread, a timed
 * list of poses made from its answer, and a see-through car moved along that list. Play starts the
 * search, and Update polls for the result, hands it to takeRoute and then advances the ghost frame
 * by frame. The ghost's drive and the drawn trail end separately: the drive stops at its end or
 * when the player touches a control, while the trail stays until the count of objectives changes
 * or the attempt is lost. Whoever stops a running drive goes through hideGhost, which also gives
 * the camera back to the player's car.
 */
#include "gameplay/autopilot/HintGhost.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/autopilot/Autopilot.h"
#include "gameplay/levels/Ground.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/data/SceneFile.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarCameraFollow.h"
#include "platform/vehicle/CarController.h"

namespace {
constexpr float kHintKmhPerMs = 3.6f;
constexpr float kHintTouched = 0.05f;  // of a control's travel: the player is driving

engine::CarCameraFollow* chaseCamera() {
  QZ_GameController* c = QZ_GameController::instance.get();
  engine::GameObject* camera = c ? c->carCamera.get() : nullptr;
  return camera ? camera->GetComponent<engine::CarCameraFollow>() : nullptr;
}
}  // namespace

void HintGhost::Update() {
  // Polled with a zero wait so that a frame is not held up by the search. get() leaves planning_
  // invalid, which is what lets Play start another search.
  if (planning_.valid() && planning_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    takeRoute(planning_.get());
  GameManager& gm = GameManager::Instance();
  // Checked right after a new route may have come in, so a route that arrives after its objective
  // was finished is cleared in the same frame.
  if ((trail_ || playing_) && (gm.Objectives != objectivesLeft_ || gm.isLoose())) {
    // That objective is done (or the attempt over): its route is no help now.
    hideGhost();
    dropTrail();
    return;
  }
  if (!playing_) return;
  // Ends the drive but leaves the trail, so the player can follow the arrows.
  if (playerDrives()) {
    hideGhost();
    return;
  }
  time_ += engine::Time::deltaTime();
  if (time_ >= seconds()) {
    hideGhost();
    return;
  }
  placeGhost(time_);
}

void HintGhost::Play() {
  if (planning_.valid()) return;  // the route is on its way
  // A second press during a drive sends the camera back to the car at once; the old trail stays
  // until takeRoute replaces it.
  hideGhost();
  startPlanning();
}

void HintGhost::startPlanning() {
  QZ_GameController* c = QZ_GameController::instance.get();
  engine::GameObject* car = c ? c->chosenCar() : nullptr;
  auto* drive = car ? car->GetComponent<engine::CarController>() : nullptr;
  GameManager& gm = GameManager::Instance();
  auto view = autopilot::readLevel();
  // Objectives counts those still left, so with 3 goals and 3 left the index is 0, and with 1 left
  // it is 2. With none left it would be 3, past the end, and the check below gives up.
  int index = view ? int(view->goals.size()) - gm.Objectives : -1;
  if (!drive || !view || gm.isLoose() || index < 0 || index >= int(view->goals.size())) return;
  // Copied before the level is moved into the search below, since the view is empty of use after
  // that.
  shape_ = view->shape;
  objectivesLeft_ = gm.Objectives;
  autopilot::Pose start = autopilot::poseOf(shape_, car->transform().position(), car->transform().forward());
  float speed = drive->currentSpeed() / kHintKmhPerMs;
  // Below 0.5 m/s either way the car counts as standing, and the route may then begin in either
  // direction at no extra cost. 7.2 km/h is 2 m/s and gives 1.
  int rolling = speed > 0.5f ? 1 : speed < -0.5f ? -1 : 0;
  // The search reads only its own copy of the level.
  planning_ = std::async(std::launch::async, [level = std::move(*view), start, rolling, index] {
    // No route comes back as an empty list, which takeRoute reports.
    auto found = autopilot::chooseRoute(level.layout, level.shape, start, rolling, level.goals[size_t(index)], 0);
    return found ? std::move(found->points) : std::vector<autopilot::PathPoint>{};
  });
}

// Gives every route point the time at which the ghost reaches it. Distance over the speed for that
// direction adds up along the way: 0.9 m takes 0.2 s at 4.5 m/s forward and 0.5 s at 1.8 m/s in
// reverse.
void HintGhost::takeRoute(std::vector<autopilot::PathPoint> route) {
  dropTrail();
  route_ = std::move(route);
  timeline_.clear();
  float t = 0;
  for (size_t i = 0; i < route_.size(); ++i) {
    if (i > 0) {
      const autopilot::Pose &a = route_[i - 1].pose, &b = route_[i].pose;
      if (route_[i].direction != route_[i - 1].direction) {
        t += pauseSeconds;
        // The same pose a second time, pauseSeconds later: between two equal poses placeGhost has
        // nothing to blend, so the ghost stands still before it sets off the other way.
        timeline_.push_back({t, a});
      }
      t += std::hypot(b.x - a.x, b.y - a.y) / (route_[i].direction > 0 ? forwardSpeed : reverseSpeed);
    }
    timeline_.push_back({t, route_[i].pose});
  }
  // placeGhost needs two keys to blend between, so an empty or one-point route is dropped here and
  // seconds() goes back to 0.
  if (timeline_.size() < 2) {
    timeline_.clear();
    engine::Log::error("HintGhost: the autopilot found no route from here to the objective to show");
    return;
  }
  if (engine::GameObject* drawn = hint_trail::buildTrail(hint_trail::trailMarks(route_, shape_, arrowSpacing), colours))
    trail_ = drawn;
  showGhost();
}

void HintGhost::showGhost() {
  QZ_GameController* c = QZ_GameController::instance.get();
  engine::GameObject* car = c ? c->chosenCar() : nullptr;
  if (!car) return;
  // Built on the first showing and used again for later ones, so the fading below is applied once
  // and does not build up.
  if (!ghost_) {
    // The car's own look, from its picture prefab; a box of its size when there is none.
    engine::Json object = {{"name", "HintGhost"}, {"active", false}, {"prefab", "Visual/" + car->name()}};
    engine::GameObject* g = nullptr;
    if (engine::Resources::locateAsset("prefabs/Visual/" + car->name() + ".json"))
      g = engine::instantiateObjectJson(object, "the hint ghost");
    if (!g) {
      float w = shape_.halfWidth * 2, l = shape_.halfLength * 2;
      object.erase("prefab");
      object["components"] = engine::Json::array(
          {{{"type", "MeshRenderer"}, {"mesh", "box"}, {"size", {w, 1.2f, l}}}});
      object["children"] = engine::Json::array();
      g = engine::instantiateObjectJson(object, "the hint ghost");
      if (g) g->GetComponent<engine::MeshRenderer>()->transform().setLocalPosition({0.0f, 0.8f, 0.0f});
    }
    if (!g) return;
    for (engine::MeshRenderer* r : g->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      r->material.color.a *= alpha;
      r->castShadows = false;
    }
    // Seen, never touched: nothing of it collides or fires a zone.
    for (engine::Collider* col : g->GetComponentsInChildren<engine::Collider>(true)) col->setEnabled(false);
    // Kept in the handle only once it is fully set up; a failed build returns earlier and is tried
    // again at the next hint.
    ghost_ = g;
  }
  playing_ = true;
  time_ = 0;
  key_ = 0;
  // Placed before it is switched on, so it does not show for a moment where the last drive left
  // it.
  placeGhost(0);
  ghost_->SetActive(true);
  cameraOn(ghost_.get());
}

// May be called with no drive running. The camera is handed back only if one was, so a press of
// the button or a disable does not otherwise touch its target.
void HintGhost::hideGhost() {
  bool wasPlaying = playing_;
  playing_ = false;
  if (engine::GameObject* g = ghost_.get()) g->SetActive(false);
  if (!wasPlaying) return;
  QZ_GameController* c = QZ_GameController::instance.get();
  cameraOn(c ? c->chosenCar() : nullptr);
}

void HintGhost::cameraOn(engine::GameObject* target) {
  if (!target) return;
  if (engine::CarCameraFollow* follow = chaseCamera()) follow->target = target;
}

// Reads what is held on the chosen car's controller; a touch in either direction counts, and
// without a car or controller nothing does.
bool HintGhost::playerDrives() const {
  QZ_GameController* c = QZ_GameController::instance.get();
  engine::GameObject* car = c ? c->chosenCar() : nullptr;
  auto* drive = car ? car->GetComponent<engine::CarController>() : nullptr;
  if (!drive) return false;
  engine::DriveInput held = drive->heldInput();
  return std::abs(held.throttle) > kHintTouched || std::abs(held.steer) > kHintTouched;
}

void HintGhost::dropTrail() {
  if (engine::GameObject* t = trail_.get()) engine::GameObject::Destroy(t);
  // Cleared at once so that Update stops seeing a trail, whenever the object itself goes.
  trail_ = {};
}

// Blends between the two keys around time t. key_ remembers where the last call ended, so the
// search usually moves on by a few keys; it starts over when t lies before that key.
void HintGhost::placeGhost(float t) {
  engine::GameObject* g = ghost_.get();
  if (!g || timeline_.size() < 2) return;
  if (key_ >= timeline_.size() - 1 || timeline_[key_].time > t) key_ = 0;
  while (key_ + 2 < timeline_.size() && timeline_[key_ + 1].time <= t) ++key_;
  const Key &a = timeline_[key_], &b = timeline_[key_ + 1];
  // Two keys may share a time, as when pauseSeconds is 0; the later one is then taken instead of
  // dividing by zero.
  float f = b.time > a.time ? std::clamp((t - a.time) / (b.time - a.time), 0.0f, 1.0f) : 1.0f;
  // The shorter way round: from 170 to -170 degrees the difference of -340 becomes +20, so halfway
  // the ghost faces 180 and does not spin through 0.
  float turn = std::remainder(b.pose.heading - a.pose.heading, 2 * groundplane::kPi);
  autopilot::Pose p{a.pose.x + (b.pose.x - a.pose.x) * f, a.pose.y + (b.pose.y - a.pose.y) * f,
                    a.pose.heading + turn * f};
  // Route poses are of the rear axle, while the object is placed by its own origin.
  autopilot::Placement at = autopilot::placementAt(shape_, p);
  g->transform().setPositionAndRotation({at.x, 0.0f, at.z},
                                        glm::quat(glm::vec3(0.0f, glm::radians(at.yawDegrees), 0.0f)));
}

void HintGhost::OnDisable() { hideGhost(); }

void HintGhost::OnDestroy() {
  // The search may still run; its answer is no longer wanted.
  if (planning_.valid()) planning_.wait();
}

const engine::InvokeTable* HintGhost::invokeTable() const {
  static const auto table = engine::InvokeTable::of<HintGhost>({{"Play", &HintGhost::Play}});
  return &table;
}

// The speeds are bounded above zero because takeRoute divides by them; with an arrow spacing of 0
// there would be an arrow at every route point.
void HintGhost::describeFields(engine::Fields<HintGhost>& f) {
  f.add("alpha", &HintGhost::alpha, engine::atLeast(0.0f))
      .add("forwardSpeed", &HintGhost::forwardSpeed, engine::atLeast(0.1f))
      .add("reverseSpeed", &HintGhost::reverseSpeed, engine::atLeast(0.1f))
      .add("pauseSeconds", &HintGhost::pauseSeconds, engine::atLeast(0.0f))
      .add("arrowSpacing", &HintGhost::arrowSpacing, engine::atLeast(0.3f));
}
