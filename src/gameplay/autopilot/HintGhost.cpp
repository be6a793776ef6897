#include "gameplay/autopilot/HintGhost.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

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

void HintGhost::Update() {
  if (wanted_ && !planningStarted_) startPlanning();
  if (planning_.valid() && planning_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    takeRoute(planning_.get());
  if (wanted_ && !playing_ && !timeline_.empty()) showGhost();
  if (!playing_) return;
  time_ += engine::Time::deltaTime();
  if (time_ >= seconds()) {
    hideGhost();
    return;
  }
  placeGhost(time_);
}

void HintGhost::startPlanning() {
  QZ_GameController* c = QZ_GameController::instance.get();
  if (!c || !c->level() || !c->chosenCar()) return;
  auto view = autopilot::readLevel();
  if (!view) return;
  planningStarted_ = true;
  shape_ = view->shape;
  // The route search reads only its own copy of the level.
  planning_ = std::async(std::launch::async, [level = std::move(*view)] { return autopilot::wholeRoute(level); });
}

void HintGhost::takeRoute(const std::vector<autopilot::PathPoint>& route) {
  timeline_.clear();
  float t = 0;
  for (size_t i = 0; i < route.size(); ++i) {
    if (i > 0) {
      const autopilot::Pose &a = route[i - 1].pose, &b = route[i].pose;
      if (route[i].direction != route[i - 1].direction) {
        t += pauseSeconds;
        timeline_.push_back({t, a});
      }
      t += std::hypot(b.x - a.x, b.y - a.y) / (route[i].direction > 0 ? forwardSpeed : reverseSpeed);
    }
    timeline_.push_back({t, route[i].pose});
  }
  if (timeline_.size() < 2) {
    timeline_.clear();
    engine::Log::error("HintGhost: the autopilot found no route through this level to show");
    wanted_ = false;
  }
}

void HintGhost::Play() {
  if (playing_ || wanted_) {
    wanted_ = false;
    hideGhost();
    return;
  }
  wanted_ = true;  // shown as soon as the route is known
  if (!timeline_.empty()) showGhost();
}

void HintGhost::showGhost() {
  QZ_GameController* c = QZ_GameController::instance.get();
  engine::GameObject* car = c ? c->chosenCar() : nullptr;
  if (!car) return;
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
    ghost_ = g;
  }
  wanted_ = false;
  playing_ = true;
  time_ = 0;
  key_ = 0;
  placeGhost(0);
  ghost_->SetActive(true);
}

void HintGhost::hideGhost() {
  playing_ = false;
  if (engine::GameObject* g = ghost_.get()) g->SetActive(false);
}

void HintGhost::placeGhost(float t) {
  engine::GameObject* g = ghost_.get();
  if (!g || timeline_.size() < 2) return;
  if (key_ >= timeline_.size() - 1 || timeline_[key_].time > t) key_ = 0;
  while (key_ + 2 < timeline_.size() && timeline_[key_ + 1].time <= t) ++key_;
  const Key &a = timeline_[key_], &b = timeline_[key_ + 1];
  float f = b.time > a.time ? std::clamp((t - a.time) / (b.time - a.time), 0.0f, 1.0f) : 1.0f;
  float turn = std::remainder(b.pose.heading - a.pose.heading, 2 * groundplane::kPi);
  autopilot::Pose p{a.pose.x + (b.pose.x - a.pose.x) * f, a.pose.y + (b.pose.y - a.pose.y) * f,
                    a.pose.heading + turn * f};
  autopilot::Placement at = autopilot::placementAt(shape_, p);
  g->transform().setPositionAndRotation({at.x, 0.0f, at.z},
                                        glm::quat(glm::vec3(0.0f, glm::radians(at.yawDegrees), 0.0f)));
}

void HintGhost::OnDestroy() {
  // The search may still run; its answer is no longer wanted.
  if (planning_.valid()) planning_.wait();
}

const engine::InvokeTable* HintGhost::invokeTable() const {
  static const auto table = engine::InvokeTable::of<HintGhost>({{"Play", &HintGhost::Play}});
  return &table;
}

void HintGhost::describeFields(engine::Fields<HintGhost>& f) {
  f.add("alpha", &HintGhost::alpha, engine::atLeast(0.0f))
      .add("forwardSpeed", &HintGhost::forwardSpeed, engine::atLeast(0.1f))
      .add("reverseSpeed", &HintGhost::reverseSpeed, engine::atLeast(0.1f))
      .add("pauseSeconds", &HintGhost::pauseSeconds, engine::atLeast(0.0f));
}
