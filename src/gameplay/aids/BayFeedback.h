#pragma once
// What the bay tells a driver while parking, beside its outline (drawn by the
// objective marker on the same object): a mark on the ground at each corner
// of the car that sticks out of the bay, and one short line under the
// instruction saying what to do next ("forward a little", "straighten up").
// Both follow what the current bay reads of the car, and vanish when the car
// is not over it or the attempt is lost.
#include <array>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

class ParkingCollider;

class BayFeedback : public engine::Component {
 public:
  engine::Handle<engine::GameObject> guidance;  // a text with a LocalizationText, under the instruction
  engine::Color markColor = engine::Color::rgb255(255, 60, 40);
  float markSize = 0.55f;  // metres across

  void Awake() override;
  void LateUpdate() override;

  // What it shows now: the text key of the line ("" when hidden) and which
  // corners are marked (front left, front right, rear left, rear right).
  const std::string& shownHint() const { return shownHint_; }
  std::array<bool, 4> marksShown() const;
  engine::GameObject* mark(int corner) const { return marks_[size_t(corner)].get(); }

  static void describeFields(engine::Fields<BayFeedback>& f);

 private:
  ParkingCollider* currentBay() const;
  void showHint(const std::string& key);

  std::array<engine::Handle<engine::GameObject>, 4> marks_;
  std::string shownHint_;
};
