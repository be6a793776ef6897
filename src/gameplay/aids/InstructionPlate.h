#pragma once
// The instruction on a see-through plate in a top corner, with room under
// the text for one more short line (the parking guidance) that rides on the
// plate wherever it goes. The plate never covers the objective:
// when the objective shows on screen where the plate is, the plate moves to
// the other corner (or under the clock), and it stays where it is while
// that is clear, so it does not hop about.
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "gameplay/aids/AidsFollowSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"
#include "platform/ui/RectTransform.h"

class InstructionPlate : public engine::Component, public PoseFollower {
 public:
  enum class Slot { TopLeft, TopRight, TopCentre, Count };

  engine::Handle<engine::GameObject> text;  // the instruction; it moves with the plate
  engine::Handle<engine::GameObject> lineBelow;  // a short text under it, shown at times; optional
  float textInset = 10;                     // from the plate's top and sides, canvas units
  float roomBelow = 48;                     // under the text: one more short line fits there
  float narrowest = 240;

  void OnEnable() override;
  void OnDisable() override;
  void followPoses() override;  // after the camera has moved for the frame (AidsFollowSystem)

  Slot slot() const { return slot_; }
  // Where a slot puts the plate on a screen of `screen` pixels at `scale` pixels per canvas unit.
  engine::Rect slotRect(Slot slot, glm::vec2 screen, float scale) const;

  static void describeFields(engine::Fields<InstructionPlate>& f);

 private:
  void place(Slot slot);
  void fitToText();
  void placeLineBelow();

  Slot slot_ = Slot::TopLeft;
  bool placed_ = false;
  std::string fitted_;  // the text the plate was sized for
};
