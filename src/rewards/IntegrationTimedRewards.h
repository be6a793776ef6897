#pragma once
// Credits every prize claimed from clock number 0 to the save record's coins
// and to the running total "MY_REWARD_KEY", both saved at once.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class GameObject;
class TimedRewards;
}  // namespace engine

class IntegrationTimedRewards : public engine::Component {
 public:
  static constexpr const char* kTotalKey = "MY_REWARD_KEY";

  engine::Handle<engine::GameObject> MainMenuManager;  // authored; not read

  void OnEnable() override;
  void OnDisable() override;
  void OnClaimPrizeTimedRewards(int index);

  bool attached() const;

  static void describeFields(engine::Fields<IntegrationTimedRewards>& f);

 private:
  engine::Handle<engine::TimedRewards> clock_;
  int listener_ = 0;
};
