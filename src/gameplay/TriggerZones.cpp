/*
 * Turns trigger callbacks from the player's car into won objectives and lost attempts. The finish
 * and fail zones act at once on entry. The parking bay works in two halves that share reading_ and
 * progress_: OnTriggerStay measures the car and advances the hold, and Update draws the result on
 * the display image that Start took from the level controller. Leaving the bay clears both, and a
 * completed hold switches the zone's object off.
 */
#include "gameplay/TriggerZones.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/aids/LossCause.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/data/Fields.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"

namespace {
constexpr const char* kPlayerTag = "Player";
bool isPlayer(engine::Collider& c) { return c.gameObject().CompareTag(kPlayerTag); }

// The car's wheel contact points about its box centre, in its own frame.
std::array<glm::vec2, 4> wheelsOf(const engine::GameObject& car, const engine::BoxCollider& box) {
  auto* c = car.GetComponent<engine::CarController>();
  // Without a CarController the box's own half sizes stand in for track and wheelbase.
  float x = c ? c->trackWidth / 2 : box.size.x / 2, back = c ? c->wheelsBack : 0, half = c ? c->wheelbase / 2 : box.size.z / 2;
  // Moves the wheels from the car's origin to the box centre: wheelsBack 0.1, centre z 0.3 and
  // wheelbase 2.6 give z0 = -0.2, so the axles lie at -1.5 and 1.1.
  float z0 = back - box.center.z;
  return {glm::vec2(-x, z0 - half), glm::vec2(x, z0 - half), glm::vec2(-x, z0 + half), glm::vec2(x, z0 + half)};
}

// Vertical speed is left out, so a car bobbing on its springs still stands. The limit of 1 km/h is
// about 0.28 m/s; a car without a Rigidbody counts as standing.
bool standing(const engine::GameObject& car) {
  auto* rb = car.GetComponent<engine::Rigidbody>();
  if (!rb) return true;
  glm::vec3 v = rb->velocity();
  return std::hypot(v.x, v.z) * 3.6f < 1.0f;
}
}  // namespace

void QZ_Finish::OnTriggerEnter(engine::Collider& other) {
  if (isPlayer(other)) GameManager::Instance().TaskComplete();
}

void QZ_Fail::OnTriggerEnter(engine::Collider& other) {
  if (!isPlayer(other)) return;
  // Reported before GameLoose, so whatever the loss sets off finds the cause already given.
  loss_cause::report(loss_cause::ofZone(gameObject()));
  GameManager::Instance().GameLoose(0);
}

void ParkingCollider::Start() {
  // With no controller the bay still counts and completes; Update and OnTriggerStay skip the
  // missing image.
  if (QZ_GameController* c = QZ_GameController::instance.get()) parkingImage = c->parkingimage;
  else engine::Log::error("ParkingCollider on '" + gameObject().name() + "': no level controller to take the parking display from");
  if (!parking_aids::approachNamed(approach)) {
    engine::Log::error("ParkingCollider on '" + gameObject().name() + "': approach '" + approach +
                       "' is none of any, nose-in, reverse-in; either way round counts");
    approach = "any";
  }
  if (!inSound) inSound = engine::AudioClip::load("parking_in");
  if (!doneSound) doneSound = engine::AudioClip::load("parking_done");
}

// Projects the box onto the ground plane as centre, scaled half sizes and heading. A width of 2 at
// scale 1.5 gives a half width of 1.5; a forward of (0, 0, -1) gives heading 0, and (-1, 0, 0) a
// positive quarter turn.
parking_aids::Footprint ParkingCollider::footprintOf(const engine::BoxCollider& box) {
  const engine::Transform& t = box.transform();
  glm::vec3 centre = t.TransformPoint(box.center), scale = t.lossyScale(), f = t.forward();
  return {{centre.x, centre.z}, {box.size.x * scale.x / 2, box.size.z * scale.z / 2}, std::atan2(-f.x, -f.z)};
}

// Built afresh from the public fields on each call, so later edits count: a share of 1.2 acts as
// 1, and an unknown approach falls back to Any even after Start.
parking_aids::BayRule ParkingCollider::rule() const {
  return {std::clamp(insideShare, 0.0f, 1.0f), maxHeadingDeg, parking_aids::approachNamed(approach).value_or(parking_aids::Approach::Any)};
}

// Stays silent when the controller, its effects object, the source or the clip is missing, or the
// source is inactive.
void ParkingCollider::play(const engine::AudioClipPtr& clip) {
  QZ_GameController* c = QZ_GameController::instance.get();
  engine::GameObject* fx = c ? c->FX_AudioSource.get() : nullptr;
  auto* source = fx ? fx->GetComponent<engine::AudioSource>() : nullptr;
  if (source && clip && source->isActiveAndEnabled()) source->PlayOneShot(clip);
}

// The ring follows the hold while the car is parked and drains visibly once it
// is not, so a player sees both the count and that it was lost.
void ParkingCollider::Update() {
  // A half-full ring is gone in 0.3 s, since the drain rate is fixed and not scaled to the fill.
  if (!reading_.in) shownFill_ = std::max(0.0f, shownFill_ - engine::Time::deltaTime() / kDrainSeconds);
  else shownFill_ = progress_;
  // The display is shared: a zone with nothing to show leaves it to the others.
  bool shown = reading_.in || shownFill_ > 0;
  // showing_ still holds the last frame's answer, so the frame on which the fill reaches 0 gets
  // through once to hide the image.
  if (!shown && !showing_) return;
  showing_ = shown;
  if (engine::Image* image = parkingImage.get()) {
    image->setFillAmount(shownFill_);
    if (image->gameObject().activeSelf() != shown) image->gameObject().SetActive(shown);
  }
}

void ParkingCollider::OnTriggerEnter(engine::Collider& other) {
  if (!isPlayer(other)) return;
  engine::Log::message("Player Entered");
  progress_ = 0.0f;
}

void ParkingCollider::OnTriggerStay(engine::Collider& other) {
  if (!isPlayer(other)) return;
  engine::Log::message("Player Stay");
  // Leaves reading_ and progress_ untouched, so a car still in place carries on with the hold it
  // had.
  if (GameManager::Instance().isLoose()) return;  // the clock ran out: the bay waits for a revive
  auto* carBox = dynamic_cast<const engine::BoxCollider*>(&other);
  auto* zoneBox = GetComponent<engine::BoxCollider>();
  // The footprint test needs a box on both sides; with another collider shape, standing in the
  // zone is enough.
  if (carBox && zoneBox)
    reading_ = parking_aids::readBay(footprintOf(*carBox), footprintOf(*zoneBox), rule(),
                                     wheelsOf(other.gameObject(), *carBox), standing(other.gameObject()));
  else
    reading_ = {.share = 1, .placed = true, .in = standing(other.gameObject()), .state = parking_aids::BayState::In};
  if (!reading_.in) {
    // The count starts again from nothing every time the car is not parked.
    progress_ = 0.0f;
    wasIn_ = false;
    return;
  }
  // Plays on the change from not parked to parked; wasIn_ keeps it quiet for the rest of the hold.
  if (!wasIn_) play(inSound);
  wasIn_ = true;
  // Timed here rather than read back from the display, so a scene without
  // one still asks for the full three seconds.
  if (progress_ < 1.0f) {
    // A step of 0.02 s adds about 0.0067, so the hold takes some 150 calls. The call that fills it
    // returns as well, and the next one completes the objective.
    progress_ += engine::Time::deltaTime() / kParkingSeconds;
    return;
  }
  // Hidden here because the zone's object is switched off below, which leaves no later Update to
  // drain the ring.
  if (engine::Image* image = parkingImage.get()) image->gameObject().SetActive(false);
  play(doneSound);
  if (isPickUp)
    if (QZ_GameController* c = QZ_GameController::instance.get()) c->Fade();
  GameManager::Instance().TaskComplete();
  // Whoever still asks for reading() after completion gets an empty one, not the parked car.
  reading_ = {};
  gameObject().SetActive(false);
}

void ParkingCollider::OnTriggerExit(engine::Collider& other) {
  if (!isPlayer(other)) return;
  engine::Log::message("Player Exited");
  progress_ = 0.0f;
  wasIn_ = false;
  reading_ = {};
}

// --- authored fields ---------------------------------------------------------

void QZ_Finish::describeFields(engine::Fields<QZ_Finish>&) {}

void QZ_Fail::describeFields(engine::Fields<QZ_Fail>&) {}

void ParkingCollider::describeFields(engine::Fields<ParkingCollider>& f) {
  // parkingImage is not listed, as Start fills it from the controller.
  f.add("isPickUp", &ParkingCollider::isPickUp)
      .add("insideShare", &ParkingCollider::insideShare)
      .add("maxHeadingDeg", &ParkingCollider::maxHeadingDeg)
      .add("approach", &ParkingCollider::approach)
      .add("inSound", &ParkingCollider::inSound)
      .add("doneSound", &ParkingCollider::doneSound);
}
