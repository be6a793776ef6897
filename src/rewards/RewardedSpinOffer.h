#pragma once
// The scene's wiring of the rewarded spin: shows the offer wall while the free
// spin cools down (through `offerButton`), and its watch button asks the host for a rewarded video
// whose completion resets the cooldown through RewardedSpin.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class GameObject;
}
class RewardedSpin;
class TimedReward;

class RewardedSpinOffer : public engine::Component {
 public:
  engine::Handle<RewardedSpin> rewardedSpin;
  engine::Handle<TimedReward> timedReward;
  engine::Handle<engine::GameObject> offerButton;  // shown while the free spin cools down

  void Update() override;

  void ShowOffer();   // bound to the "watch a video for another spin" button
  void CloseOffer();  // the wall's close button
  void WatchVideo();  // the wall's watch button
  void FreeCoins();   // the gift beside the wheel: the menu's free coins for a video

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<RewardedSpinOffer>& f);
};
