#pragma once
// Pop-up reward panels that go with the host's state changes. The controller
// survives scene loads and owns a portrait and a landscape canvas; a request
// that names a panel shows that panel (when rewarded videos are offered)
// instead of passing the state number on to the host.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

class RewardCanvas;

class RewardController : public engine::Component {
 public:
  static engine::Handle<RewardController> Instance;

  bool isPortrait = true;
  bool isShowAni = true;
  bool isDelayShows = true;
  bool isReward = false;  // the host's answer, taken once at start; level selection asks it
  engine::Handle<RewardCanvas> currentCanvas;

  void Awake() override;
  void Start() override;

  // `rewardPanel` absent: no panel is asked for. An empty name is a name.
  void ChangeThePanelState(int state, const std::optional<std::string>& rewardPanel);

  static void describeFields(engine::Fields<RewardController>& f);
};

// The flags panels and canvases read at the moment they need them; a fresh
// controller's when none is registered.
struct RewardFlags {
  bool isShowAni = true;
  bool isDelayShows = true;
  static RewardFlags current();
};
