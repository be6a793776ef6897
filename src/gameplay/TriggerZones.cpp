#include "gameplay/TriggerZones.h"

#include <cmath>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/aids/LossCause.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/data/Fields.h"

namespace {
constexpr const char* kPlayerTag = "Player";
bool isPlayer(engine::Collider& c) { return c.gameObject().CompareTag(kPlayerTag); }

// The car stands in the bay when every corner of its box, seen from above,
// lies inside the zone's box: a car touching the bay's edge at an angle
// overlaps the zone but is not parked. Shapes other than boxes count as inside.
bool standsInside(const engine::Collider& car, const engine::GameObject& zone) {
  auto* carBox = dynamic_cast<const engine::BoxCollider*>(&car);
  auto* zoneBox = zone.GetComponent<engine::BoxCollider>();
  if (!carBox || !zoneBox) return true;
  const engine::Transform& ct = car.transform();
  const engine::Transform& zt = zone.transform();
  glm::vec3 half = zoneBox->size * 0.5f;
  for (float sx : {-0.5f, 0.5f})
    for (float sz : {-0.5f, 0.5f}) {
      glm::vec3 corner = carBox->center + glm::vec3(sx * carBox->size.x, 0.0f, sz * carBox->size.z);
      glm::vec3 inZone = zt.InverseTransformPoint(ct.TransformPoint(corner)) - zoneBox->center;
      if (std::abs(inZone.x) > half.x || std::abs(inZone.z) > half.z) return false;
    }
  return true;
}
}  // namespace

void QZ_Finish::OnTriggerEnter(engine::Collider& other) {
  if (isPlayer(other)) GameManager::Instance().TaskComplete();
}

void QZ_Fail::OnTriggerEnter(engine::Collider& other) {
  if (!isPlayer(other)) return;
  loss_cause::report(loss_cause::ofZone(gameObject()));
  GameManager::Instance().GameLoose(0);
}

void ParkingCollider::Start() {
  if (QZ_GameController* c = QZ_GameController::instance.get()) parkingImage = c->parkingimage;
  else engine::Log::error("ParkingCollider on '" + gameObject().name() + "': no level controller to take the parking display from");
}

void ParkingCollider::showDisplay(bool shown) {
  progress_ = 0.0f;
  if (engine::Image* image = parkingImage.get()) {
    image->setFillAmount(0.0f);
    image->gameObject().SetActive(shown);
  }
}

void ParkingCollider::OnTriggerEnter(engine::Collider& other) {
  if (!isPlayer(other)) return;
  engine::Log::message("Player Entered");
  showDisplay(true);
}

void ParkingCollider::OnTriggerStay(engine::Collider& other) {
  if (!isPlayer(other)) return;
  engine::Log::message("Player Stay");
  if (GameManager::Instance().isLoose()) return;  // the clock ran out: the bay waits for a revive
  engine::Image* image = parkingImage.get();
  // Only time wholly inside the bay counts; halfway in starts the count again.
  if (!standsInside(other, gameObject())) {
    progress_ = 0.0f;
    if (image) image->setFillAmount(0.0f);
    return;
  }
  // Timed here rather than read back from the display, so a scene without
  // one still asks for the full three seconds.
  if (progress_ < 1.0f) {
    progress_ += engine::Time::deltaTime() / kParkingSeconds;
    if (image) image->setFillAmount(progress_);
    return;
  }
  if (image) image->gameObject().SetActive(false);
  if (isPickUp)
    if (QZ_GameController* c = QZ_GameController::instance.get()) c->Fade();
  GameManager::Instance().TaskComplete();
  gameObject().SetActive(false);
}

void ParkingCollider::OnTriggerExit(engine::Collider& other) {
  if (!isPlayer(other)) return;
  engine::Log::message("Player Exited");
  showDisplay(false);
}

// --- authored fields ---------------------------------------------------------

void QZ_Finish::describeFields(engine::Fields<QZ_Finish>&) {}

void QZ_Fail::describeFields(engine::Fields<QZ_Fail>&) {}

void ParkingCollider::describeFields(engine::Fields<ParkingCollider>& f) {
  f.add("isPickUp", &ParkingCollider::isPickUp)
      .add("insideShare", &ParkingCollider::insideShare)
      .add("maxHeadingDeg", &ParkingCollider::maxHeadingDeg)
      .add("approach", &ParkingCollider::approach);
}
