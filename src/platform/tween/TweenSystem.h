#pragma once
// Advances every running tween once per frame, after the components' LateUpdate.
#include <vector>

#include "platform/core/System.h"
#include "platform/tween/Tween.h"

namespace engine {

class TweenSystem : public System {
 public:
  void add(TweenPtr tween) { tweens_.push_back(std::move(tween)); }
  int kill(const void* target, bool complete);
  int activeCount() const;
  Phase phase() const override { return Phase::Tweens; }
  void lateUpdate() override;

 private:
  std::vector<TweenPtr> tweens_;
};

}  // namespace engine
