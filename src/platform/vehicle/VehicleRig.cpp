#include "platform/vehicle/VehicleRig.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

VehicleRig::VehicleRig(PhysicsWorld& physics, Rigidbody& chassis, const WheelLayout& layout)
    : physics_(physics), chassis_(chassis.native()), centerOfMass_(chassis.centerOfMassOffset) {
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = kSuspensionStiffness;
  // Damping per kg as Bullet counts it; about 0.45 and 0.65 of critical.
  tuning.m_suspensionCompression = 2.0f;
  tuning.m_suspensionDamping = 3.0f;
  tuning.m_maxSuspensionTravelCm = layout.suspensionRestLength * 100 * 0.8f;
  tuning.m_frictionSlip = layout.grip;
  tuning.m_maxSuspensionForce = chassis_->getMass() * 9.81f * 1.5f;

  raycaster_ = std::make_unique<VehicleRaycaster>(physics, *chassis_);
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis_, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);

  // Mounts: at rest (suspension settled under an even load) the hubs are one
  // radius above the object's origin, which is on the ground.
  float settled = layout.suspensionRestLength - 9.81f / (4 * kSuspensionStiffness);
  float mountY = layout.wheelRadius + settled;
  float halfTrack = layout.trackWidth / 2, front = layout.wheelsBack - layout.wheelbase / 2,
        rear = layout.wheelsBack + layout.wheelbase / 2;
  const glm::vec3 mounts[kWheelCount] = {{-halfTrack, mountY, front},
                                         {halfTrack, mountY, front},
                                         {-halfTrack, mountY, rear},
                                         {halfTrack, mountY, rear}};
  for (int i = 0; i < kWheelCount; ++i) {
    btWheelInfo& w = vehicle_->addWheel(toBt(mounts[i] - centerOfMass_), btVector3(0, -1, 0), btVector3(1, 0, 0),
                                        layout.suspensionRestLength, layout.wheelRadius, tuning, i < kRearLeft);
    w.m_rollInfluence = 0.1f;  // side forces act low down: little roll
  }
  vehicle_->resetSuspension();
  physics_.attachAction(chassis, *vehicle_);
}

VehicleRig::~VehicleRig() { physics_.detachAction(*vehicle_); }

bool VehicleRig::drives(const Rigidbody& chassis) const { return chassis.native() == chassis_; }

void VehicleRig::setSteering(float radiansLeft) {
  vehicle_->setSteeringValue(radiansLeft, kFrontLeft);
  vehicle_->setSteeringValue(radiansLeft, kFrontRight);
}

void VehicleRig::applyAntiRoll(float newtonsPerMetre) {
  for (auto [left, right] : {std::pair{kFrontLeft, kFrontRight}, std::pair{kRearLeft, kRearRight}}) {
    const btWheelInfo& l = vehicle_->getWheelInfo(left);
    const btWheelInfo& r = vehicle_->getWheelInfo(right);
    if (!l.m_raycastInfo.m_isInContact && !r.m_raycastInfo.m_isInContact) continue;
    // Longer suspension = less compressed; the bar lifts the compressed side's partner.
    float difference = float(l.m_raycastInfo.m_suspensionLength - r.m_raycastInfo.m_suspensionLength);
    btVector3 up = chassis_->getWorldTransform().getBasis() * btVector3(0, 1, 0);
    btVector3 force = up * (difference * newtonsPerMetre);
    const btTransform& t = chassis_->getWorldTransform();
    chassis_->applyForce(-force, t.getBasis() * l.m_chassisConnectionPointCS);
    chassis_->applyForce(force, t.getBasis() * r.m_chassisConnectionPointCS);
  }
}

Pose VehicleRig::wheelInObject(Wheel wheel, float behind) const {
  const btWheelInfo& w = vehicle_->getWheelInfo(wheel);
  btVector3 hub = w.m_chassisConnectionPointCS + w.m_wheelDirectionCS * w.m_raycastInfo.m_suspensionLength;
  // Steer about the car's up, then spin about the axle (+X); rolling forward
  // (-Z) turns the wheel's top forward, a negative turn about +X.
  glm::quat steer = glm::angleAxis(float(w.m_steering), glm::vec3(0, 1, 0));
  float turned = float(w.m_rotation - w.m_deltaRotation * behind);
  glm::quat spin = glm::angleAxis(-turned, glm::vec3(1, 0, 0));
  return {toGlm(hub) + centerOfMass_, steer * spin};
}

}  // namespace engine
