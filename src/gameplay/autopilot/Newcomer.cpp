#include "gameplay/autopilot/Newcomer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gameplay/QZ_GameController.h"
#include "gameplay/aids/BayFeedback.h"
#include "gameplay/aids/ParkingAidMath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace {

constexpr float kJudgedWithin = 8.0f;  // metres
constexpr float kBrakeAbove = 1.0f;    // m/s: slower, a car let go stops within a few centimetres

int stepsOf(float seconds) { return int(std::lround(seconds / engine::Time::fixedDeltaTime())); }

// An analog wish as an on/off key over the two 100 ms steps of a decision:
// held for both, for the first only, or not at all.
float keyIn(float wish, int slot) {
  const float thresholds[] = {0.25f, 0.75f};
  return std::abs(wish) > thresholds[slot] ? std::copysign(1.0f, wish) : 0.0f;
}

}  // namespace

Newcomer* Newcomer::engage(engine::World& world, std::uint32_t seed) {
  QZ_GameController* controller = QZ_GameController::instance.get();
  if (!controller || &controller->gameObject().world() != &world) return nullptr;
  if (auto* existing = controller->GetComponent<Newcomer>()) return existing;
  auto& n = controller->gameObject().AddComponent<Newcomer>();
  n.seed(seed);
  // A newcomer takes the tightest turns a little slower than the autopilot
  // dares, and is content to stop near where it meant to: the bay leaves
  // room either way.
  n.turnScale_ = 0.8f;
  n.stuckAfter_ = 1.2f;  // it sees soon that the car has hit something
  n.endTolerance_ = 0.35f;
  n.stopSpeed_ = 0.6f;
  return &n;
}

void Newcomer::seed(std::uint32_t s) {
  random_.seed(s);
  std::uniform_real_distribution<float> any(-1, 1);
  headingError_ = any(random_) * kHeadingErrorDeg * std::numbers::pi_v<float> / 180;
  distanceError_ = any(random_) * kDistanceError;
}

Autopilot::Seen Newcomer::misjudged(const Seen& s) {
  // The misjudgement wanders a little from one look to the next, within its bounds.
  std::uniform_real_distribution<float> drift(-0.35f, 0.35f);
  const float maxHeading = kHeadingErrorDeg * std::numbers::pi_v<float> / 180;
  headingError_ = std::clamp(headingError_ + drift(random_) * maxHeading, -maxHeading, maxHeading);
  distanceError_ = std::clamp(distanceError_ + drift(random_) * kDistanceError, -kDistanceError, kDistanceError);
  Seen out = s;
  out.pose.heading += headingError_;
  out.speed *= 1 + distanceError_;
  if (!route().empty()) {
    // How far it still is to where the car has to stop, wrong by the share:
    // the car seems that much nearer or farther along the way to it. Only
    // the last metres are judged; farther off it makes no difference.
    const autopilot::Pose& end = segmentEnd();
    float ex = std::cos(end.heading), ey = std::sin(end.heading);
    float toEnd = std::abs((end.x - s.pose.x) * ex + (end.y - s.pose.y) * ey);
    float shift = -std::min(toEnd, kJudgedWithin) * distanceError_;
    float way = s.speed < 0 ? -1.0f : 1.0f;
    out.pose.x += ex * shift * way;
    out.pose.y += ey * shift * way;
  }
  return out;
}

void Newcomer::decide() {
  // The ring over the car fills only while the bay counts it as parked.
  QZ_GameController* c = QZ_GameController::instance.get();
  engine::Image* ring = c ? c->parkingimage.get() : nullptr;
  float fill = ring && ring->gameObject().activeInHierarchy() ? ring->fillAmount : 0;
  ringFilling_ = fill > ringFill_;
  ringFill_ = fill;
  // What it saw a reaction time ago (or the first look, at the start).
  lastSeen_ = misjudged(history_.front());
  // A driver allows for the time it takes to react: the car has rolled on meanwhile.
  float ahead = lastSeen_.speed * kReactionDelay;
  lastSeen_.pose.x += std::cos(lastSeen_.pose.heading) * ahead;
  lastSeen_.pose.y += std::sin(lastSeen_.pose.heading) * ahead;
  engine::DriveInput wish = follow(lastSeen_, kDecideEvery);
  if (int way = backingOff()) wish = {.throttle = 0.6f * float(way)};
  // The line under the instruction says the car is where it should be: take
  // the feet off (the car rolls to a stop) or brake if it still rolls briskly.
  const std::string line = guidanceShown();
  if (line == parking_aids::hintKey(parking_aids::BayHint::Stop) || line == parking_aids::hintKey(parking_aids::BayHint::HoldStill)) {
    wish = {};
    if (std::abs(lastSeen_.speed) > kBrakeAbove) wish.throttle = lastSeen_.speed > 0 ? -1.0f : 1.0f;
  }
  for (int slot = 0; slot < 2; ++slot)
    plan_[size_t(slot)] = {.throttle = keyIn(wish.throttle, slot), .steer = keyIn(wish.steer, slot)};
}

void Newcomer::FixedUpdate() {
  if (!ensureReady()) return;
  if (!playing()) {
    held_ = {};
    drive({});
    return;
  }
  history_.push_back(exactly());
  while (int(history_.size()) > stepsOf(kReactionDelay) + 1) history_.pop_front();
  keepOnObjective();
  if (step_ % stepsOf(kDecideEvery) == 0) decide();
  held_ = plan_[size_t((step_ % stepsOf(kDecideEvery)) / stepsOf(kKeyStep))];
  ++step_;
  drive(held_);
}

bool Newcomer::parkedAsSeen(const Seen&) const { return ringFilling_; }

std::string Newcomer::guidanceShown() const {
  engine::GameObject* aids = engine::GameObject::Find("ParkingAids");
  auto* feedback = aids ? aids->GetComponent<BayFeedback>() : nullptr;
  return feedback ? feedback->shownHint() : std::string();
}
