#pragma once
// Runs the chase cameras once a frame, after the physics has drawn the bodies
// at their interpolated poses.
#include <vector>

#include "platform/core/System.h"

namespace engine {

class CarCameraFollow;

class FollowCameraSystem : public System {
 public:
  void lateUpdate() override;
  Phase phase() const override { return Phase::FollowCameras; }

  void add(CarCameraFollow& camera);
  void remove(CarCameraFollow& camera);

 private:
  std::vector<CarCameraFollow*> cameras_;
};

}  // namespace engine
