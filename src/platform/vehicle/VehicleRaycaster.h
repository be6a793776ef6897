#pragma once
// The wheels' ground probe: a ray against what a tyre can stand on. Triggers
// (finish points, bays) and the car itself are looked through.
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

namespace engine {

class PhysicsWorld;

class VehicleRaycaster : public btVehicleRaycaster {
 public:
  VehicleRaycaster(const PhysicsWorld& physics, const btCollisionObject& chassis)
      : physics_(physics), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  const PhysicsWorld& physics_;
  const btCollisionObject& chassis_;
};

}  // namespace engine
