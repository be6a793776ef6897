#pragma once
// The drivable car: a Bullet raycast vehicle on the object's Rigidbody, driven
// by the player's controls (keyboard always; on-screen arrows or steering
// wheel depending on the global mobile control mode).
#include <array>
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {

class Rigidbody;
class VehicleRig;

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
  bool boost = false;  // the nitro control is held
};

// What the on-screen controls (arrow buttons or steering wheel) report this
// frame; the car adds the keyboard to it. Written by the UI's drive controls.
class TouchDriveInput {
 public:
  static DriveInput& current();
};

// The car's object origin is the ground under it (at rest the wheel hubs are
// wheelRadius above it); its colliders make the body above the wheels.
// Rear-wheel drive. The speed is held at maxSpeed (maxReverseSpeed backwards)
// by easing off the motor; pulling back while rolling forward brakes first and
// reverses once stopped. Standing still with no throttle, a light brake holds
// the car. Children named Wheel_FL, Wheel_FR, Wheel_RL, Wheel_RR (or those of
// a child named Visual, a model standing at the car's origin) are placed and
// turned like the wheels every frame.
class CarController : public Component {
 public:
  CarController();
  ~CarController() override;

  float maxSpeed = 80.0f;        // km/h forward
  float maxReverseSpeed = 15.0f; // km/h
  float motorForce = 2600.0f;    // N at the driven wheels
  float brakeForce = 90.0f;      // per wheel, as Bullet's brake: N·s per fixed step (90 ≈ 4.5 kN)
  float maxSteerAngle = 35.0f;   // degrees
  float grip = 1.4f;             // tyre friction (Bullet's friction slip): cornering, traction and braking
  float wheelRadius = 0.36f;
  float wheelbase = 2.6f;
  float wheelsBack = 0.0f;       // the axles' midpoint behind the object's origin (+Z)
  float trackWidth = 1.6f;
  float suspensionRestLength = 0.3f;

  void StartEngine();
  void StopEngine();
  bool engineRunning() const { return engineRunning_; }
  float currentSpeed() const;  // km/h, positive forward, negative in reverse
  float steerAngle() const { return steerAngle_; }  // degrees the front wheels turn now, right positive
  float steerLockAt(float speedKmh) const;           // the most the wheels turn at that speed, degrees

  // Input for the next physics steps (scripts, tests), added to the keyboard
  // and the on-screen controls; it stays until set again.
  void setInput(const DriveInput& input) { input_ = input; }
  const DriveInput& input() const { return input_; }
  // What the car is told this moment: that input with the keyboard's (and a
  // pad's) and the on-screen controls'. The HUD and the aids read it, so they
  // show the autopilot's driving as they show a player's.
  DriveInput heldInput() const;
  // Sees, and may change, the input of each physics step just before the car
  // drives with it: where an attempt is recorded or played back.
  std::function<void(DriveInput&)> inputTap;

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void describeFields(engine::Fields<CarController>& f);

 protected:
  bool engineRunning_ = false;
  DriveInput input_;

 private:
  bool ensureRig();
  void drive(const DriveInput& in, float dt);
  void holdStill(Rigidbody& rb, float dt);
  float steeringToward(float steer, float speedKmh, float dt);
  void placeWheelVisuals();

  std::unique_ptr<VehicleRig> rig_;
  float steerAngle_ = 0;  // degrees, right positive, eased toward the driver's wish
  bool reportedMissingBody_ = false;
  std::array<Handle<Transform>, 4> wheelVisuals_;
};

}  // namespace engine
