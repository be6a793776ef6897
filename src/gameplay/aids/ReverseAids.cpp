/*
 * Predicts the path of the chosen car's rear corners, casts rays along it for the nearest
 * obstacle, and turns that distance into coloured strips on the ground and timed beeps. Awake
 * builds the strips once, and followPoses then runs the whole chain for a frame or hides
 * everything when the car is not backing up. The order inside it matters: measure fills obstacle_,
 * from which band_ is chosen, and showLines and sound read those two afterwards.
 */
#include "gameplay/aids/ReverseAids.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriveControls.h"

using engine::GameObject;
using parking_aids::GuideBand;

namespace {
// The lift raises the strips off the path points, which are also what leftLine_ records without
// it.
constexpr float kGuideWidth = 0.16f, kGuideLift = 0.035f;
// With an obstacle at 0.5 m the lines are still drawn 1.2 m long; only their colour and the beep
// tell the true distance.
constexpr float kShortestLines = 1.2f;  // m
constexpr float kBackingKmh = -0.5f;  // rolling back faster than this
constexpr float kSteerEase = 8.0f;    // per second: the lines swing with the wheels, not ahead of them
// The beep is 70 ms long; repeated that often it is one unbroken tone.
constexpr float kSolidRepeat = 0.07f;
}  // namespace

void ReverseAids::Awake() {
  GameObject& lines = GameObject::Create("GuideLines");
  lines.transform().SetParent(&transform(), false);
  for (int i = 0; i < 2 * kSegments; ++i) {
    GameObject& segment = GameObject::Create(i < kSegments ? "Left" : "Right");
    segment.transform().SetParent(&lines.transform(), false);
    auto& r = segment.AddComponent<engine::MeshRenderer>();
    r.mesh = "box";
    r.size = {kGuideWidth, 0.02f, 0.5f};
    r.castShadows = false;
    r.receiveShadows = false;
    r.material.color = green;
    r.material.emission = {green.r, green.g, green.b, 1};
    // The order is a contract with showLines: indices 0 to 7 are the left line, 8 to 15 the right,
    // each from the bumper back.
    segments_.push_back(&r);
  }
  lines_ = lines.handle();
  lines.SetActive(false);
}

void ReverseAids::OnEnable() { gameObject().world().system<AidsFollowSystem>().add(*this); }

void ReverseAids::OnDisable() {
  if (auto* system = gameObject().world().findSystem<AidsFollowSystem>()) system->remove(*this);
  // Without this the lines would stay lit and obstacleDistance() would go on reporting the last
  // reading.
  hide();
}

bool ReverseAids::linesShown() const {
  GameObject* l = lines_.get();
  return l && l->activeInHierarchy();
}

// Speed is in km/h, negative backwards. Pulling back at 10 km/h is braking and shows nothing,
// while the same pull at 0.5 km/h does.
bool ReverseAids::backingUp(const engine::CarController& car) const {
  if (!car.engineRunning()) return false;
  float speed = car.currentSpeed();
  if (speed < kBackingKmh) return true;
  // Pulling back at a standstill is about to reverse: the lines come up
  // before the car moves, as the driver looks for them.
  return car.heldInput().throttle < -0.1f && speed < 1.0f;
}

// band_ keeps its old value here, which is harmless because followPoses passes no shown band while
// the lines are hidden.
void ReverseAids::hide() {
  if (GameObject* l = lines_.get()) l->SetActive(false);
  obstacle_.reset();
  sinceBeep_ = 1e9f;
}

void ReverseAids::followPoses() {
  QZ_GameController* controller = QZ_GameController::instance.get();
  GameObject* car = controller ? controller->chosenCar() : nullptr;
  auto* drive = car ? car->GetComponent<engine::CarController>() : nullptr;
  auto* box = car ? car->GetComponent<engine::BoxCollider>() : nullptr;
  if (!drive || !box || GameManager::Instance().isLoose() || !backingUp(*drive)) {
    hide();
    return;
  }
  engine::DriveInput wish = drive->heldInput();
  float dt = engine::Time::deltaTime();
  // The exponential makes the easing independent of frame rate: at 60 frames a second each frame
  // closes about 12% of the remaining gap.
  steer_ += (wish.steer * drive->maxSteerAngle - steer_) * (1.0f - std::exp(-kSteerEase * dt));

  // The box's rear face in the car's frame, where z grows towards the back: a centre at 0.1 and a
  // length of 4.2 give 2.2.
  float bumper = box->center.z + box->size.z / 2;
  // The full guideLength is needed for measuring, even if the drawn lines are shortened
  // afterwards. Eight strips need nine points.
  parking_aids::GuideTracks tracks = parking_aids::reverseTracks(steer_, drive->wheelbase, drive->wheelbase / 2, bumper,
                                                                 box->size.x, guideLength, kSegments + 1);
  obstacle_ = measure(*car, tracks);
  // linesShown() must be asked before showLines switches the lines on, so a fresh appearance
  // starts without hysteresis from an old band.
  band_ = obstacle_ ? parking_aids::guideBand(*obstacle_, linesShown() ? std::optional(band_) : std::nullopt)
                    : GuideBand::Green;
  // The lines end where the car would meet the obstacle, so the room left
  // reads at a glance; never so short that the red warning is a speck.
  if (obstacle_ && *obstacle_ < guideLength)
    tracks = parking_aids::reverseTracks(steer_, drive->wheelbase, drive->wheelbase / 2, bumper, box->size.x,
                                         std::max(*obstacle_, kShortestLines), kSegments + 1);
  showLines(*car, tracks);
  sound(dt);
}

// Walks each track as a chain of short rays, so the result is distance along the curve, not
// straight from the bumper. On a straight 3.5 m track a segment is 0.4375 m, so a hit 0.2 m into
// the third gives 1.075 m.
std::optional<float> ReverseAids::measure(GameObject& car, const parking_aids::GuideTracks& tracks) const {
  engine::PhysicsWorld* physics = engine::PhysicsWorld::find(car.world());
  if (!physics) return std::nullopt;
  engine::RaycastFilter filter;
  // The rays start at the car's own bumper and would otherwise hit its body.
  if (auto* body = car.GetComponent<engine::Rigidbody>()) filter.ignore = body->native();
  const engine::Transform& t = car.transform();
  std::optional<float> nearest;
  for (const auto* track : {&tracks.left, &tracks.centre, &tracks.right}) {
    float travelled = 0;
    for (size_t i = 0; i + 1 < track->size(); ++i) {
      glm::vec3 a = t.TransformPoint((*track)[i] + glm::vec3(0, rayHeight, 0));
      glm::vec3 b = t.TransformPoint((*track)[i + 1] + glm::vec3(0, rayHeight, 0));
      float length = glm::distance(a, b);
      // A segment without length has no direction, and dividing by it would give an invalid ray.
      if (length < 1e-4f) continue;
      engine::RaycastHit hit;
      if (physics->raycast(a, (b - a) / length, length, hit, filter)) {
        float d = travelled + hit.distance;
        if (!nearest || d < *nearest) nearest = d;
        // Later segments of this track can only be farther along, so go on to the next track.
        break;
      }
      travelled += length;
    }
  }
  return nearest;
}

void ReverseAids::showLines(GameObject& car, const parking_aids::GuideTracks& tracks) {
  GameObject* lines = lines_.get();
  if (!lines) return;
  lines->SetActive(true);
  engine::Color c = band_ == GuideBand::Red ? red : band_ == GuideBand::Yellow ? yellow : green;
  const engine::Transform& t = car.transform();
  for (int side = 0; side < 2; ++side) {
    const auto& track = side == 0 ? tracks.left : tracks.right;
    for (int i = 0; i < kSegments; ++i) {
      glm::vec3 a = t.TransformPoint(track[size_t(i)] + glm::vec3(0, kGuideLift, 0));
      glm::vec3 b = t.TransformPoint(track[size_t(i + 1)] + glm::vec3(0, kGuideLift, 0));
      engine::MeshRenderer* r = segments_[size_t(side * kSegments + i)];
      float length = glm::distance(a, b);
      r->size = {kGuideWidth, 0.02f, length};
      // Coinciding points would make the division invalid, so any usable direction stands in.
      glm::vec3 along = length > 1e-4f ? (b - a) / length : t.forward();
      // Each box is centred between its two points and as long as the gap, so neighbouring strips
      // meet.
      r->gameObject().transform().setPositionAndRotation((a + b) / 2.0f, glm::quatLookAt(along, t.up()));
      r->material.color = c;
      r->material.emission = {c.r, c.g, c.b, 1};
      r->material.emissionStrength = 0.8f;
    }
  }
  leftLine_.clear();
  for (const glm::vec3& p : tracks.left) leftLine_.push_back(t.TransformPoint(p));
}

void ReverseAids::sound(float dt) {
  std::optional<float> interval = obstacle_ ? parking_aids::beepInterval(*obstacle_) : std::nullopt;
  if (!interval) {
    sinceBeep_ = 1e9f;  // the first beep comes at once when something comes in range
    return;
  }
  sinceBeep_ += dt;
  // kSolidTone is zero, and used as a wait it would start a beep every frame.
  float wait = *interval == parking_aids::kSolidTone ? kSolidRepeat : *interval;
  if (sinceBeep_ < wait) return;
  // Set to zero rather than reduced by the wait: taking 0.75 from 1e9 would leave a beep due every
  // frame.
  sinceBeep_ = 0;
  engine::AudioSource* source = sensor.get();
  if (!source || !beep) return;
  source->PlayOneShot(beep);
  ++beeps_;
}

void ReverseAids::describeFields(engine::Fields<ReverseAids>& f) {
  f.add("sensor", &ReverseAids::sensor)
      .add("beep", &ReverseAids::beep)
      .add("guideLength", &ReverseAids::guideLength)
      .add("rayHeight", &ReverseAids::rayHeight)
      .add("green", &ReverseAids::green)
      .add("yellow", &ReverseAids::yellow)
      .add("red", &ReverseAids::red);
}
