/*
 * Steers a chase camera by easing one stored heading toward the target's and rebuilding the whole
 * pose from it each frame. Enabling registers the component with FollowCameraSystem and disabling
 * removes it. The placed flag ties the calls together: while it is clear, the next follow takes
 * the target's heading at once instead of easing.
 */
#include "platform/vehicle/CarCameraFollow.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/vehicle/FollowCameraSystem.h"
#include "platform/data/Fields.h"

namespace engine {
namespace {

// A jump this long in one frame is a respawn, not driving.
constexpr float kSnapDistance = 25.0f;
// Backing up faster than this (m/s) counts as reversing; creeping or a
// shake at rest keeps whichever it was.
constexpr float kReverseSpeed = 0.3f, kForwardSpeed = 0.3f;

// Inverse of the forward vector built in follow: facing -Z gives 0, facing -X gives +π/2.
float headingOf(const Transform& t) {
  glm::vec3 f = t.forward();
  return std::atan2(-f.x, -f.z);
}

// Brings an angle into -π to π, so 350° becomes -10°.
float wrapAngle(float a) { return std::remainder(a, 2.0f * float(M_PI)); }

}  // namespace

void CarCameraFollow::OnEnable() { gameObject().world().system<FollowCameraSystem>().add(*this); }

void CarCameraFollow::OnDisable() {
  // Looks the system up without creating it, since it may not exist at this point.
  if (auto* system = gameObject().world().findSystem<FollowCameraSystem>()) system->remove(*this);
  placed_ = false;
}

void CarCameraFollow::snap() { placed_ = false; }

void CarCameraFollow::follow(float dt) {
  GameObject* car = target.get();
  if (!car) return;
  const Transform& t = car->transform();
  glm::vec3 carPosition = t.position();
  float carHeading = headingOf(t);

  if (!placed_ || glm::distance(carPosition, lastTargetPosition_) > kSnapDistance) {
    heading_ = carHeading;
    placed_ = true;
    reversing_ = false;
  } else {
    if (dt > 0) {
      glm::vec3 carForward = t.forward();
      // Signed ground speed in m/s: 0.01 m backwards in 1/60 s gives -0.6, which counts as
      // reversing.
      float along = glm::dot(carPosition - lastTargetPosition_, glm::vec3(carForward.x, 0, carForward.z)) / dt;
      if (along < -kReverseSpeed) reversing_ = true;
      else if (along > kForwardSpeed) reversing_ = false;
    }
    // The same share of the gap closes per second at any frame rate.
    float rate = reversing_ ? reverseSmoothing : smoothing;
    // With smoothing 4 and dt 1/60 this is about 0.064 of the gap; a negative rate counts as 0 and
    // leaves the heading alone.
    float share = 1.0f - std::exp(-std::max(0.0f, rate) * dt);
    // The inner wrap takes the shorter way round: from 170° to -170° the gap is +20°, not -340°.
    heading_ = wrapAngle(heading_ + wrapAngle(carHeading - heading_) * share);
  }
  lastTargetPosition_ = carPosition;

  glm::vec3 forward(-std::sin(heading_), 0, -std::cos(heading_));
  if (overhead) {
    glm::vec3 eye = carPosition + glm::vec3(0, height, 0);
    // Looking straight down, world up would be parallel to the view, so the heading serves as the
    // up vector.
    transform().setPositionAndRotation(eye, glm::quatLookAt(glm::vec3(0, -1, 0), forward));
    return;
  }
  glm::vec3 eye = carPosition - forward * distance + glm::vec3(0, height, 0);
  glm::vec3 lookAt = carPosition + forward * lookAhead;
  glm::vec3 view = lookAt - eye;
  // Eye and look-at point coincide, so there is no direction to normalize; the camera keeps its
  // last pose.
  if (glm::dot(view, view) < 1e-8f) return;
  transform().setPositionAndRotation(eye, glm::quatLookAt(glm::normalize(view), glm::vec3(0, 1, 0)));
}

// --- authored fields ---------------------------------------------------------

void CarCameraFollow::describeFields(engine::Fields<CarCameraFollow>& f) {
  f.add("target", &CarCameraFollow::target)
      .add("distance", &CarCameraFollow::distance)
      .add("height", &CarCameraFollow::height)
      .add("lookAhead", &CarCameraFollow::lookAhead)
      .add("smoothing", &CarCameraFollow::smoothing)
      .add("reverseSmoothing", &CarCameraFollow::reverseSmoothing)
      .add("overhead", &CarCameraFollow::overhead);
}

}  // namespace engine
