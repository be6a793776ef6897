#pragma once
// Cuts the free spin's cooldown short once a rewarded video has been watched,
// and hides the offer wall that invited the player to watch it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class GameObject;
}
class TimedReward;

class RewardedSpin : public engine::Component {
 public:
  engine::Handle<engine::GameObject> OfferWall;
  bool EnabeOfferWall = false;  // authored; not read
  int SequenceID = 0;           // authored; not read

  void Start() override;
  void CheckRewardedVideo(TimedReward* timedReward);
  engine::Routine CheckRewardedVideo();
  void RewardedVideoCompleted();
  void ShowRewardedVideo() {}

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<RewardedSpin>& f);

 private:
  engine::Handle<TimedReward> TimedReward_;
};
