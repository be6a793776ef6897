#pragma once
// Where the driver's wishes come from: the keyboard, the on-screen arrow and
// pedal buttons, a steering wheel, and the switch between the two on-screen
// sets; and how several sources add up.
//
// On screen: the drive controls system updates them once a frame, right after
// the UI system has read the pointers, then adds up what they report into
// TouchDriveInput::current() (what nothing holds is reset), which the car
// reads in its next physics steps.
// Several fingers work at once: steer with one, hold the gas with another.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/System.h"
#include "platform/data/FieldsFwd.h"
#include "platform/vehicle/CarController.h"

namespace engine {

class DriveControl;
class UiSystem;

// Runs the on-screen drive controls of a world, after the UI system's pass
// (the first control that wakes brings both in).
class DriveControlsSystem : public System {
 public:
  Phase phase() const override { return Phase::DriveControls; }  // right after the UI's pointers
  void lateUpdate() override;
  // `ui`: the same world's UI system, whose pointers the control reads.
  void add(DriveControl& control, UiSystem& ui);

 private:
  std::vector<Handle<DriveControl>> controls_;
  UiSystem* ui_ = nullptr;
};

// The keys of DriveKeys (by default Up/W throttle, Down/S brake-or-reverse
// (throttle -1), Left/A and Right/D steer, Space handbrake, Shift boost), the
// pad's A button boost too; and a game pad:
// left stick steers, right trigger throttle, left trigger brake-or-reverse
// (as Down), B handbrake.
DriveInput keyboardDriveInput();

// The pad's share of the above. A stick resting near the centre reads 0 and
// the rest of its travel is spread over the whole range, so a worn stick
// does not creep and a small push still steers gently.
DriveInput padDriveInput();
inline constexpr float kPadStickDeadZone = 0.15f, kPadTriggerDeadZone = 0.05f;

// Sums throttle and steer (clamped to -1..1), takes the stronger brake, and
// any handbrake or boost.
DriveInput combine(const DriveInput& a, const DriveInput& b);

// Common to the on-screen controls.
class DriveControl : public Component {
 public:
  void Awake() override;
  // Called once a frame after the pointers were read.
  virtual void track(UiSystem& ui) = 0;
  // Adds this control's wish to the frame's input.
  virtual void contribute(DriveInput& input) const = 0;
};

// Held while any pointer presses on it (a finger sliding onto it holds it too).
class DriveButton : public DriveControl {
 public:
  std::string action = "gas";  // "left", "right", "gas", "brake" (brake, then reverse) or "nitro"

  bool held() const { return held_; }
  void Start() override;
  void OnDisable() override { held_ = false; }
  void track(UiSystem& ui) override;
  void contribute(DriveInput& input) const override;

  static void describeFields(engine::Fields<DriveButton>& f);

 private:
  bool held_ = false;
};

// Drag around its centre to turn it; it turns its own object (or `wheel`) and
// springs back to the centre once let go.
class SteeringWheel : public DriveControl {
 public:
  float maxAngle = 450.0f;      // degrees either way
  float returnSpeed = 540.0f;   // degrees per second back to the centre
  Handle<GameObject> wheel;     // the picture that turns; this object when unset

  // Degrees, clockwise (to the right) positive.
  float angle() const { return angle_; }
  float steer() const { return maxAngle > 0 ? angle_ / maxAngle : 0.0f; }
  bool grabbed() const { return pointerId_.has_value(); }

  void OnDisable() override;
  void track(UiSystem& ui) override;
  void contribute(DriveInput& input) const override;

  static void describeFields(engine::Fields<SteeringWheel>& f);

 private:
  void showAngle();

  float angle_ = 0.0f;
  float shownAngle_ = 0.0f;
  std::optional<int> pointerId_;
  float lastPointerAngle_ = 0.0f;  // radians, counter-clockwise, about the centre
};

// Shows the arrow buttons in the buttons mode and the wheel in the wheel mode
// (see MobileControls), and follows when the mode changes.
class DriveControlsSwitcher : public Component {
 public:
  Handle<GameObject> buttonsRoot;
  Handle<GameObject> wheelRoot;

  void Start() override { apply(); }
  void Update() override;
  void apply();

  static void describeFields(engine::Fields<DriveControlsSwitcher>& f);

 private:
  int shownMode_ = -1;
};

}  // namespace engine
