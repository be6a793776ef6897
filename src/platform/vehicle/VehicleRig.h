#pragma once
// The Bullet side of a car: a raycast vehicle on the car's Rigidbody, its
// four wheels and their suspension. The car's object origin is the ground
// under it: at rest the wheel hubs are one radius above it. CarController decides what the wheels do;
// this class knows where they are and hands the numbers to Bullet.
#include <array>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/physics/BulletMath.h"
#include "platform/vehicle/VehicleRaycaster.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

struct WheelLayout {
  float wheelRadius;
  float wheelbase;
  float trackWidth;
  float suspensionRestLength;
  float grip = 1.4f;        // the tyres' friction: how hard they may push sideways, drive and brake
  float wheelsBack = 0.0f;  // the axles' midpoint behind the object's origin
};

class VehicleRig {
 public:
  enum Wheel { kFrontLeft, kFrontRight, kRearLeft, kRearRight, kWheelCount };
  static constexpr float kSuspensionStiffness = 20.0f;  // per kg of car: about 1.4 Hz

  VehicleRig(PhysicsWorld& physics, Rigidbody& chassis, const WheelLayout& layout);
  ~VehicleRig();
  VehicleRig(const VehicleRig&) = delete;
  VehicleRig& operator=(const VehicleRig&) = delete;

  // False once the chassis body was replaced or went away.
  bool drives(const Rigidbody& chassis) const;

  void setEngineForce(Wheel wheel, float newtons) { vehicle_->applyEngineForce(newtons, wheel); }
  // Brake as Bullet takes it: the most the wheel may stop per fixed step (N·s).
  void setBrake(Wheel wheel, float impulse) { vehicle_->setBrake(impulse, wheel); }
  void setSteering(float radiansLeft);  // front wheels; positive turns left
  // Pushes each axle's sides together so the car leans less in corners.
  void applyAntiRoll(float newtonsPerMetre);

  // Where a wheel's hub is and how it is turned (steer, spin) in the car's
  // object. The spin is drawn `behind` (0..1) of the last step's turn back,
  // like the interpolated body.
  Pose wheelInObject(Wheel wheel, float behind) const;
  bool onGround(Wheel wheel) const { return vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact; }

 private:
  PhysicsWorld& physics_;
  btRigidBody* chassis_;
  glm::vec3 centerOfMass_;
  std::unique_ptr<VehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace engine
