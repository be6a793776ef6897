/*
 * Shows the driver what the current bay reads of the car. Awake builds four hidden marks, and
 * LateUpdate then finds the bay through the ObjectiveMarker on the same object, moves and toggles
 * the marks from its reading, and passes the hint's key to the guidance line.
 */
#include "gameplay/aids/BayFeedback.h"

#include "gameplay/GameManager.h"
#include "gameplay/TriggerZones.h"
#include "gameplay/aids/ObjectiveMarker.h"
#include "localization/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/render/MeshRenderer.h"

using engine::GameObject;

namespace {
constexpr float kMarkLift = 0.05f;  // over the outline, so a mark on the line shows on top
}

void BayFeedback::Awake() {
  // This order must match cornerOut and corners in the reading, because LateUpdate pairs them with
  // marks_ by index.
  const char* names[] = {"MarkFrontLeft", "MarkFrontRight", "MarkRearLeft", "MarkRearRight"};
  for (size_t i = 0; i < 4; ++i) {
    GameObject& m = GameObject::Create(names[i]);
    m.transform().SetParent(&transform(), false);
    auto& r = m.AddComponent<engine::MeshRenderer>();
    r.mesh = "cylinder";
    r.size = {markSize, 0.02f, markSize};
    r.material.color = markColor;
    r.material.emission = {markColor.r, markColor.g, markColor.b, 1.0f};
    r.material.emissionStrength = 1.4f;
    r.castShadows = false;
    r.receiveShadows = false;
    m.SetActive(false);
    marks_[i] = m.handle();
  }
}

// Null when there is no marker or target, when the target is inactive, or when the objective is
// not a parking bay.
ParkingCollider* BayFeedback::currentBay() const {
  auto* marker = GetComponent<ObjectiveMarker>();
  GameObject* zone = marker ? marker->target() : nullptr;
  return zone && zone->activeInHierarchy() ? zone->GetComponent<ParkingCollider>() : nullptr;
}

std::array<bool, 4> BayFeedback::marksShown() const {
  std::array<bool, 4> shown{};
  for (size_t i = 0; i < 4; ++i) shown[i] = marks_[i] && marks_[i]->activeSelf();
  return shown;
}

void BayFeedback::showHint(const std::string& key) {
  shownHint_ = key;
  GameObject* line = guidance.get();
  if (!line) return;
  // The key is set before the line is switched on, so it does not appear with the previous hint.
  // An empty key just hides the line.
  if (!key.empty())
    if (auto* text = line->GetComponent<LocalizationText>()) text->key = key;
  if (line->activeSelf() != !key.empty()) line->SetActive(!key.empty());
}

void BayFeedback::LateUpdate() {
  // A lost attempt is treated as having no bay, so the empty reading below clears marks and hint
  // by the normal path.
  ParkingCollider* bay = GameManager::Instance().isLoose() ? nullptr : currentBay();
  const parking_aids::BayReading none;
  const parking_aids::BayReading& r = bay ? bay->reading() : none;
  bool over = r.state != parking_aids::BayState::Outside;
  float ground = bay ? bay->transform().position().y + kMarkLift : 0;
  for (size_t i = 0; i < 4; ++i) {
    GameObject* m = marks_[i].get();
    if (!m) continue;
    bool shown = over && r.cornerOut[i];
    // Corners are ground-plane points, so their y is the world z; the height comes from the bay,
    // for example 0.2 + 0.05 = 0.25.
    if (shown) m->transform().setPosition({r.corners[i].x, ground, r.corners[i].y});
    if (m->activeSelf() != shown) m->SetActive(shown);
  }
  showHint(parking_aids::hintKey(r.hint));
}

void BayFeedback::describeFields(engine::Fields<BayFeedback>& f) {
  f.add("guidance", &BayFeedback::guidance).add("markColor", &BayFeedback::markColor).add("markSize", &BayFeedback::markSize);
}
