#include "platform/vehicle/FollowCameraSystem.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/vehicle/CarCameraFollow.h"

namespace engine {

void FollowCameraSystem::lateUpdate() {
  // Index loop: a camera's follow may not add cameras, but be safe if it does.
  for (size_t i = 0; i < cameras_.size(); ++i)
    World::safeCall(*cameras_[i], "follow", [&] { cameras_[i]->follow(Time::deltaTime()); });
}

void FollowCameraSystem::add(CarCameraFollow& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void FollowCameraSystem::remove(CarCameraFollow& camera) { std::erase(cameras_, &camera); }

}  // namespace engine
