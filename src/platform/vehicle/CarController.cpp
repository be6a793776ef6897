#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/DriveControls.h"
#include "platform/vehicle/VehicleRig.h"
#include "platform/data/Fields.h"

namespace engine {
namespace {

constexpr float kKmh = 3.6f;           // km/h per m/s
constexpr float kGravityPull = -PhysicsWorld::kGravity;  // the physics world's, m/s² downwards
constexpr float kStoppedKmh = 1.0f;    // slower than this counts as standing
constexpr float kLimiterBand = 2.0f;   // km/h below the limit where the motor eases off
constexpr float kHoldBrake = 0.3f;     // share of the brake that holds a standing car
constexpr float kRearBrakeShare = 0.7f;
// The lock shrinks with the square of the speed: almost all of it when
// crawling into a bay, a tenth at 60 km/h, so a tap on the key at speed
// changes lanes instead of throwing the car across the road.
constexpr float kSteerFalloffKmh = 20.0f;  // half the steering lock at this speed
constexpr float kLockSeconds = 0.25f;      // centre to full lock
constexpr float kReturnSeconds = 0.15f;    // full lock back to centre
constexpr float kRollingResistance = 0.015f;
constexpr float kAirDragArea = 0.35f;      // ½ ρ Cd A, N per (m/s)²
// Off the throttle in a low gear the engine holds the car back: from parking
// speeds it stops within a few metres instead of coasting on.
constexpr float kEngineBraking = 2.0f;     // m/s²
// The low gear's pull: from standing the wheels get this much more force,
// fading out by kLowGearUntilKmh, so the car gets going briskly without a
// higher top speed or a harder shove on the open road.
constexpr float kLowGearBoost = 0.6f;
constexpr float kLowGearUntilKmh = 35.0f;

constexpr const char* kWheelNames[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};

}  // namespace

CarController::CarController() = default;
CarController::~CarController() = default;

void CarController::StartEngine() { engineRunning_ = true; }
void CarController::StopEngine() { engineRunning_ = false; }

float CarController::currentSpeed() const {
  const Rigidbody* rb = GetComponent<Rigidbody>();
  if (!rb) return 0;
  return glm::dot(rb->velocity(), transform().forward()) * kKmh;
}

void CarController::Start() { ensureRig(); }

bool CarController::ensureRig() {
  Rigidbody* rb = GetComponent<Rigidbody>();
  if (!rb || !rb->native() || !rb->isActiveAndEnabled()) {
    rig_.reset();
    if (!reportedMissingBody_)
      Log::error("CarController on '" + gameObject().name() + "' needs an active Rigidbody on the same object");
    reportedMissingBody_ = true;
    return false;
  }
  if (rig_ && rig_->drives(*rb)) return true;
  rig_.reset();
  PhysicsWorld& physics = PhysicsWorld::of(gameObject().world());
  physics.flush();  // the chassis shape must be complete to measure it
  if (rb->centerOfMassOffset == glm::vec3(0.0f)) {
    // Low in the chassis, so that the car leans little and does not tip.
    btVector3 lo, hi;
    rb->native()->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 middle = (lo + hi) * 0.5f;
    rb->centerOfMassOffset = {middle.x(), lo.y() + 0.3f * (hi.y() - lo.y()), middle.z()};
  }
  physics.applyBodySettings(*rb);
  rig_ = std::make_unique<VehicleRig>(physics, *rb, WheelLayout{wheelRadius, wheelbase, trackWidth, suspensionRestLength, grip, wheelsBack});
  return true;
}

void CarController::FixedUpdate() {
  if (!ensureRig()) return;
  DriveInput in = heldInput();
  if (inputTap) inputTap(in);
  drive(in, Time::fixedDeltaTime());
}

DriveInput CarController::heldInput() const {
  return combine(combine(input_, keyboardDriveInput()), TouchDriveInput::current());
}

void CarController::drive(const DriveInput& in, float dt) {
  Rigidbody& rb = *GetComponent<Rigidbody>();
  float speed = currentSpeed();

  // Bullet's raycast vehicle skips the brake of a wheel that has engine force:
  // with both pedals down the brake wins, and the car stops as with the brake
  // alone (engine braking included).
  const float throttle = in.brake > 0 ? 0.0f : in.throttle;
  // Throttle against the direction of travel is a brake pedal.
  float motor = 0, brake = in.brake;
  if (throttle > 0) {
    if (speed < -kStoppedKmh) brake = std::max(brake, throttle);
    else motor = throttle;
  } else if (throttle < 0) {
    if (speed > kStoppedKmh) brake = std::max(brake, -throttle);
    else motor = throttle;
  }
  if (!engineRunning_ || in.handbrake) motor = 0;
  motor *= 1 + kLowGearBoost * std::clamp(1 - std::abs(speed) / kLowGearUntilKmh, 0.0f, 1.0f);

  // Limiter: ease off just under the limit, brake gently when pushed past it (downhill).
  if (motor > 0) motor *= std::clamp((maxSpeed - speed) / kLimiterBand, 0.0f, 1.0f);
  if (motor < 0) motor *= std::clamp((maxReverseSpeed + speed) / kLimiterBand, 0.0f, 1.0f);
  float overspeed = std::max(speed - maxSpeed, -speed - maxReverseSpeed);
  if (overspeed > kLimiterBand / 2) brake = std::max(brake, std::min(1.0f, overspeed / 10));

  bool standing = std::abs(speed) < kStoppedKmh;
  if (motor == 0 && brake == 0 && standing) brake = kHoldBrake;
  if (motor == 0 && standing) holdStill(rb, dt);

  float front = brake * brakeForce;
  float rear = in.handbrake ? brakeForce : brake * brakeForce * kRearBrakeShare;
  rig_->setBrake(VehicleRig::kFrontLeft, front);
  rig_->setBrake(VehicleRig::kFrontRight, front);
  rig_->setBrake(VehicleRig::kRearLeft, rear);
  rig_->setBrake(VehicleRig::kRearRight, rear);
  rig_->setEngineForce(VehicleRig::kRearLeft, motor * motorForce / 2);
  rig_->setEngineForce(VehicleRig::kRearRight, motor * motorForce / 2);

  steerAngle_ = steeringToward(in.steer, speed, dt);
  rig_->setSteering(-glm::radians(steerAngle_));  // Bullet turns left for positive values
  rig_->applyAntiRoll(rb.mass * VehicleRig::kSuspensionStiffness * 0.5f);

  // Tyres and air: the car coasts down instead of rolling forever. Only the
  // travel along the ground counts (the suspension bobs).
  glm::vec3 up = transform().up();
  glm::vec3 v = rb.velocity();
  v -= up * glm::dot(v, up);
  float metresPerSecond = glm::length(v);
  if (metresPerSecond > kStoppedKmh / kKmh) {
    float resistance = kRollingResistance * rb.mass * kGravityPull + kAirDragArea * metresPerSecond * metresPerSecond;
    if (engineRunning_ && throttle == 0) resistance += kEngineBraking * rb.mass;
    // Never more than stops the car within this step, so it does not rock back.
    resistance = std::min(resistance, rb.mass * metresPerSecond / dt);
    rb.AddForce(-v / metresPerSecond * resistance, ForceMode::Force);
  }
}

void CarController::holdStill(Rigidbody& rb, float dt) {
  // Bullet's wheels brake a car only in proportion to how fast it still rolls
  // (each wheel's impulse is worked out as if it were the only one, then
  // shared out), so on a ramp a braked car creeps downhill for ever. Standing
  // and braked, the tyres hold it as static friction would: gravity along the
  // ground is taken up (unless the slope is steeper than the grip holds) and
  // the little speed left is taken out.
  bool grounded = false;
  for (int i = 0; i < VehicleRig::kWheelCount; ++i) grounded = grounded || rig_->onGround(VehicleRig::Wheel(i));
  if (!grounded) return;
  const glm::vec3 gravity(0, -kGravityPull, 0), up = transform().up();
  glm::vec3 downhill = gravity - up * glm::dot(gravity, up);
  glm::vec3 force(0);
  if (glm::length(downhill) <= grip * glm::dot(-gravity, up)) force -= downhill * rb.mass;
  glm::vec3 v = rb.velocity();
  v -= up * glm::dot(v, up);
  force -= v * (rb.mass * 0.5f / dt);
  rb.AddForce(force, ForceMode::Force);
}

float CarController::steerLockAt(float speedKmh) const {
  float share = speedKmh / kSteerFalloffKmh;
  return maxSteerAngle / (1 + share * share);
}

float CarController::steeringToward(float steer, float speedKmh, float dt) {
  float lock = steerLockAt(speedKmh);
  float target = std::clamp(steer, -1.0f, 1.0f) * lock;
  bool returning = std::abs(target) < std::abs(steerAngle_) || target * steerAngle_ < 0;
  float rate = maxSteerAngle / (returning ? kReturnSeconds : kLockSeconds) * dt;
  return steerAngle_ + std::clamp(target - steerAngle_, -rate, rate);
}

void CarController::LateUpdate() { placeWheelVisuals(); }

void CarController::placeWheelVisuals() {
  if (!rig_) return;
  float behind = 1.0f - std::clamp(float(Time::clock().fixedAccumulator / Time::kFixedDeltaTime), 0.0f, 1.0f);
  for (int i = 0; i < 4; ++i) {
    // Models may come late; a car's model is often its "Visual" child (a prefab).
    if (!wheelVisuals_[i]) wheelVisuals_[i] = transform().Find(kWheelNames[i]);
    if (!wheelVisuals_[i]) wheelVisuals_[i] = transform().Find(std::string("Visual/") + kWheelNames[i]);
    Transform* wheel = wheelVisuals_[i].get();
    if (!wheel) continue;
    Pose p = rig_->wheelInObject(VehicleRig::Wheel(i), behind);
    wheel->setLocalPosition(p.position);
    wheel->setLocalRotation(p.rotation);
  }
}

void CarController::OnDisable() { rig_.reset(); }
void CarController::OnDestroy() { rig_.reset(); }

// --- authored fields ---------------------------------------------------------

void CarController::describeFields(engine::Fields<CarController>& f) {
  f.add("maxSpeed", &CarController::maxSpeed)
      .add("maxReverseSpeed", &CarController::maxReverseSpeed)
      .add("motorForce", &CarController::motorForce)
      .add("brakeForce", &CarController::brakeForce)
      .add("maxSteerAngle", &CarController::maxSteerAngle)
      .add("grip", &CarController::grip)
      .add("wheelRadius", &CarController::wheelRadius)
      .add("wheelbase", &CarController::wheelbase)
      .add("wheelsBack", &CarController::wheelsBack)
      .add("trackWidth", &CarController::trackWidth)
      .add("suspensionRestLength", &CarController::suspensionRestLength);
}

}  // namespace engine
