#pragma once
// A chase camera: keeps its object behind and above the target, looking a
// little ahead of it, and swings round after the target's heading smoothly.
// While the target backs up it swings round far more slowly: a car reversing
// into a bay turns under a camera that stays put, instead of the whole view
// swinging sideways with every turn of the wheel. Overhead, it looks straight
// down on the target with the target's heading pointing up the screen.
// It moves after the physics has set the interpolated poses (see
// FollowCameraSystem), so the car it watches never seems to shake.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {

class CarCameraFollow : public Component {
 public:
  Handle<GameObject> target;
  float distance = 6.0f;   // behind the target, m
  float height = 2.5f;     // above the target, m
  float lookAhead = 3.0f;  // the camera looks at a point this far in front of the target, m
  float smoothing = 4.0f;  // how fast the camera catches up, per second (higher is stiffer)
  float reverseSmoothing = 0.4f;  // the same while the target backs up
  bool overhead = false;   // straight down from `height`; distance and lookAhead unused

  // The heading the camera looks along, radians about +Y (0 looks along -Z).
  float heading() const { return heading_; }
  bool reversing() const { return reversing_; }

  void OnEnable() override;
  void OnDisable() override;

  // Moves the camera for a frame of dt seconds; the system calls it.
  void follow(float dt);
  // Jumps straight to the resting place behind the target (after a spawn).
  void snap();

  static void describeFields(engine::Fields<CarCameraFollow>& f);

 private:
  float heading_ = 0;  // radians about +Y; 0 looks along -Z
  glm::vec3 lastTargetPosition_{0.0f};
  bool placed_ = false;
  bool reversing_ = false;
};

}  // namespace engine
