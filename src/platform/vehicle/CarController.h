#pragma once
// The drivable car: a Bullet raycast vehicle on the object's Rigidbody, driven
// by the player's controls (keyboard always; on-screen arrows or steering
// wheel depending on the global mobile control mode).
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace engine {

// The global on-screen control choice: 0 touch-screen arrow buttons, 2 steering wheel.
class MobileControls {
 public:
  static constexpr int kButtons = 0;
  static constexpr int kSteeringWheel = 2;
  static int mode();
  static void setMode(int mode);
};

// The driver's wishes for this frame, each -1..1 (brake 0..1).
struct DriveInput {
  float throttle = 0;  // forward > 0, reverse < 0
  float steer = 0;     // right > 0
  float brake = 0;
  bool handbrake = false;
};

// What the on-screen controls (arrow buttons or steering wheel) report this
// frame; the car adds the keyboard to it. Written by the UI's drive controls.
class TouchDriveInput {
 public:
  static DriveInput& current();
};

class CarController : public Component {
 public:
  float maxSpeed = 80.0f;        // km/h forward
  float maxReverseSpeed = 25.0f; // km/h
  float motorForce = 2600.0f;    // N at the driven wheels
  float brakeForce = 90.0f;
  float maxSteerAngle = 35.0f;   // degrees
  float wheelRadius = 0.36f;
  float wheelbase = 2.6f;
  float trackWidth = 1.6f;
  float suspensionRestLength = 0.3f;

  void StartEngine();
  void StopEngine();
  bool engineRunning() const { return engineRunning_; }
  float currentSpeed() const;  // km/h, positive forward, negative in reverse

  // Input for the next physics steps; the controls (keyboard, on-screen) set it.
  void setInput(const DriveInput& input) { input_ = input; }
  const DriveInput& input() const { return input_; }

  template <class F>
  static void describeFields(F& f) {
    f.add("maxSpeed", &CarController::maxSpeed)
        .add("maxReverseSpeed", &CarController::maxReverseSpeed)
        .add("motorForce", &CarController::motorForce)
        .add("brakeForce", &CarController::brakeForce)
        .add("maxSteerAngle", &CarController::maxSteerAngle)
        .add("wheelRadius", &CarController::wheelRadius)
        .add("wheelbase", &CarController::wheelbase)
        .add("trackWidth", &CarController::trackWidth)
        .add("suspensionRestLength", &CarController::suspensionRestLength);
  }

 protected:
  bool engineRunning_ = false;
  DriveInput input_;
};

}  // namespace engine
