#pragma once
// Hides a reward prop for 30 seconds of game time once any of its buttons is
// pressed, then shows it again. Presses during the wait change nothing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class GameReward : public engine::Component {
 public:
  static constexpr float kHiddenSeconds = 30;

  std::vector<engine::Handle<engine::Button>> btns;
  float time = 0;
  bool isShow = false;  // the wait runs and the prop is hidden
  engine::Handle<engine::GameObject> RewardProps;

  void Start() override;
  void Update() override;
  void BtnTimeCloss();

  static void describeFields(engine::Fields<GameReward>& f);
};
