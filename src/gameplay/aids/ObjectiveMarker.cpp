/*
 * Builds a beacon and a four-strip ground outline as child objects, then fits them each frame to
 * the level's first active objective. Awake creates the parts hidden and keeps handles and mesh
 * pointers to them. While the component is enabled, followPoses runs through AidsFollowSystem: it
 * picks the zone, shows the beacon according to the car's distance and colours the outline from
 * the ParkingCollider's reading. Level and car come from QZ_GameController; a lost attempt, as
 * told by GameManager, hides both parts.
 */
#include "gameplay/aids/ObjectiveMarker.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/TriggerZones.h"
#include "gameplay/levels/Ground.h"
#include "gameplay/aids/GlowingMesh.h"
#include "gameplay/aids/ParkingAidMath.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

using engine::GameObject;
using aids::glowingMesh;
using engine::MeshRenderer;

namespace {

constexpr float kOutlineWidth = 0.18f, kOutlineLift = 0.03f;
// Closer than this the car has found the objective: the beam would only
// wash over the bay (and, seen from above, over the whole view).
constexpr float kBeaconHiddenWithin = 7.0f;


}  // namespace

void ObjectiveMarker::Awake() {
  GameObject& self = gameObject();
  GameObject& beacon = aids::childOf(self, "Beacon");
  GameObject& beam = aids::childOf(beacon, "Beam");
  // Raised by half its height so that the beam stands on the beacon's origin: a beamHeight of 14
  // puts its middle at 7.
  beam.transform().setLocalPosition({0, beamHeight / 2, 0});
  glowingMesh(beam, "cylinder", {0.8f, beamHeight, 0.8f}, beamColor).material.emissionStrength = 1.4f;
  // An arrow pointing down at the objective: a shaft over a head that tapers
  // to a point (a tapered box turned upside down).
  GameObject& arrow = aids::childOf(beacon, "Arrow");
  engine::Color solid{beamColor.r, beamColor.g, beamColor.b, 1.0f};
  GameObject& shaft = aids::childOf(arrow, "Shaft");
  // The shaft spans 1.25 - 0.55 = 0.7 up to 1.8 and the head reaches 0.1 + 0.65 = 0.75, so the two
  // overlap slightly and show no gap.
  shaft.transform().setLocalPosition({0, 1.25f, 0});
  glowingMesh(shaft, "box", {0.5f, 1.1f, 0.5f}, solid).material.emissionStrength = 1.6f;
  GameObject& head = aids::childOf(arrow, "Head");
  head.transform().setLocalPosition({0, 0.1f, 0});
  head.transform().setLocalRotation(glm::angleAxis(groundplane::kPi, glm::vec3(1, 0, 0)));
  MeshRenderer& point = glowingMesh(head, "rounded_box", {1.5f, 1.3f, 1.5f}, solid);
  point.radius = 0.04f;
  point.taper = {0.94f, 0.94f};
  point.material.emissionStrength = 1.6f;
  beacon_ = beacon.handle();
  arrow_ = arrow.handle();

  GameObject& outline = aids::childOf(self, "BayOutline");
  const char* names[] = {"Left", "Right", "Front", "Back"};
  // The order Left, Right, Front, Back must match the places and sizes arrays in placeOutline,
  // which also replaces the size given here.
  for (int i = 0; i < 4; ++i) edges_[size_t(i)] = &glowingMesh(aids::childOf(outline, names[i]), "box", {1, 0.02f, 1}, outlineColor);
  outline_ = outline.handle();
  beacon.SetActive(false);
  outline.SetActive(false);
}

// The first objective in list order whose finish zone is active in the hierarchy.
// objective_on_screen::currentZone makes the same choice, and the two must agree for the plate to
// avoid the zone that is marked here.
GameObject* ObjectiveMarker::currentObjective() const {
  QZ_GameController* controller = QZ_GameController::instance.get();
  Level_Data* level = controller ? controller->level() : nullptr;
  if (!level) return nullptr;
  for (auto& objective : level->Objectives)
    if (GameObject* zone = objective.FinishPoint.get(); zone && zone->activeInHierarchy()) return zone;
  return nullptr;
}

// Asks for activity in the hierarchy, so an outline switched on under an inactive parent counts as
// not shown.
bool ObjectiveMarker::outlineShown() const {
  GameObject* o = outline_.get();
  return o && o->activeInHierarchy();
}

void ObjectiveMarker::OnEnable() { gameObject().world().system<AidsFollowSystem>().add(*this); }

void ObjectiveMarker::OnDisable() {
  if (auto* system = gameObject().world().findSystem<AidsFollowSystem>()) system->remove(*this);
}

bool ObjectiveMarker::beaconShown() const {
  GameObject* b = beacon_.get();
  return b && b->activeInHierarchy();
}

void ObjectiveMarker::followPoses() {
  GameObject* zone = currentObjective();
  // Set before the early returns, so target() names the current zone even when the attempt is lost
  // and nothing is drawn.
  target_ = zone ? zone->handle() : engine::Handle<GameObject>();
  GameObject* beacon = beacon_.get();
  GameObject* outline = outline_.get();
  if (!beacon || !outline) return;
  GameManager& gm = GameManager::Instance();
  if (!zone || gm.isLoose()) {
    beacon->SetActive(false);
    outline->SetActive(false);
    state_ = parking_aids::BayState::Outside;
    return;
  }
  auto* box = zone->GetComponent<engine::BoxCollider>();
  glm::vec3 at = box ? zone->transform().TransformPoint(box->center) : zone->transform().position();
  // The beacon stands over the middle of the box, which may be offset from the zone's origin, but
  // at the zone's own height.
  at.y = zone->transform().position().y;
  QZ_GameController* controller = QZ_GameController::instance.get();
  GameObject* car = controller ? controller->chosenCar() : nullptr;
  glm::vec3 carAt = car ? car->transform().position() : at + glm::vec3(1e4f);
  beacon->SetActive(glm::length(glm::vec2(carAt.x - at.x, carAt.z - at.z)) > kBeaconHiddenWithin);
  beacon->transform().setPosition(at);
  spin_ += engine::Time::deltaTime();
  if (GameObject* arrow = arrow_.get()) {
    // At the default arrowHeight of 3.2 the arrow bobs between 2.85 and 3.55. spin_ runs on while
    // the beacon is hidden by a near car, but stops when there is no objective.
    arrow->transform().setLocalPosition({0, arrowHeight + 0.35f * std::sin(spin_ * 2.2f), 0});
    arrow->transform().setLocalRotation(glm::angleAxis(spin_ * 1.6f, glm::vec3(0, 1, 0)));
  }

  // A zone without a box yields no parking either, so the return below guarantees that box is not
  // null for placeOutline.
  auto* parking = box ? zone->GetComponent<ParkingCollider>() : nullptr;
  outline->SetActive(parking);
  state_ = parking ? parking->reading().state : parking_aids::BayState::Outside;
  if (!parking) return;
  placeOutline(*zone, *box);
  bool lit = state_ == parking_aids::BayState::In;
  for (MeshRenderer* edge : edges_) {
    engine::Color c = lit ? outlineLitColor : state_ == parking_aids::BayState::Partly ? outlinePartlyColor : outlineColor;
    edge->material.color = c;
    edge->material.emission = {c.r, c.g, c.b, 1.0f};
    edge->material.emissionStrength = lit ? 1.6f : state_ == parking_aids::BayState::Partly ? 1.2f : 0.7f;
  }
}

// Relies on the caller having checked that outline_ still resolves. The footprint is flat: its
// centre.y and half.y are world z and length.
void ObjectiveMarker::placeOutline(GameObject& zone, const engine::BoxCollider& box) {
  parking_aids::Footprint f = ParkingCollider::footprintOf(box);
  GameObject* outline = outline_.get();
  outline->transform().setPositionAndRotation({f.centre.x, zone.transform().position().y + kOutlineLift, f.centre.y},
                                              glm::angleAxis(f.heading, glm::vec3(0, 1, 0)));
  float w = f.half.x * 2, l = f.half.y * 2;
  const glm::vec3 places[] = {{-f.half.x, 0, 0}, {f.half.x, 0, 0}, {0, 0, -f.half.y}, {0, 0, f.half.y}};
  // Each strip is longer by one strip width so that the corners close. A bay 3 by 6 gets sides
  // 6.18 long at x = -1.5 and 1.5 and ends 3.18 long at z = -3 and 3.
  const glm::vec3 sizes[] = {{kOutlineWidth, 0.02f, l + kOutlineWidth},
                             {kOutlineWidth, 0.02f, l + kOutlineWidth},
                             {w + kOutlineWidth, 0.02f, kOutlineWidth},
                             {w + kOutlineWidth, 0.02f, kOutlineWidth}};
  for (int i = 0; i < 4; ++i) {
    edges_[size_t(i)]->gameObject().transform().setLocalPosition(places[i]);
    edges_[size_t(i)]->size = sizes[i];
  }
}

void ObjectiveMarker::describeFields(engine::Fields<ObjectiveMarker>& f) {
  f.add("beamColor", &ObjectiveMarker::beamColor)
      .add("outlineColor", &ObjectiveMarker::outlineColor)
      .add("outlinePartlyColor", &ObjectiveMarker::outlinePartlyColor)
      .add("outlineLitColor", &ObjectiveMarker::outlineLitColor)
      .add("beamHeight", &ObjectiveMarker::beamHeight)
      .add("arrowHeight", &ObjectiveMarker::arrowHeight);
}
