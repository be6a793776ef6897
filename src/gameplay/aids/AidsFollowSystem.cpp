#include "gameplay/aids/AidsFollowSystem.h"

#include <algorithm>

void AidsFollowSystem::lateUpdate() {
  // Index loop: following may not add followers, but be safe if it does.
  for (size_t i = 0; i < followers_.size(); ++i) followers_[i]->followPoses();
}

void AidsFollowSystem::add(PoseFollower& follower) {
  if (std::find(followers_.begin(), followers_.end(), &follower) == followers_.end()) followers_.push_back(&follower);
}

void AidsFollowSystem::remove(PoseFollower& follower) { std::erase(followers_, &follower); }
