#pragma once
// Runs the parking aids once a frame after the physics has placed the bodies
// at their interpolated poses, as the chase camera does: lines drawn from the
// car's pose in a component's LateUpdate would lag the drawn car on frames
// without a physics step and jump back and forth against it.
#include <vector>

#include "platform/core/System.h"

class PoseFollower {
 public:
  virtual ~PoseFollower() = default;
  virtual void followPoses() = 0;
};

class AidsFollowSystem : public engine::System {
 public:
  engine::Phase phase() const override { return engine::Phase::PoseFollowers; }
  void lateUpdate() override;

  void add(PoseFollower& follower);
  void remove(PoseFollower& follower);

 private:
  std::vector<PoseFollower*> followers_;
};
