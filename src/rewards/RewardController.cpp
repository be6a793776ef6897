/*
 * Keeps the reward settings that other code reads through Instance, and decides whether a state
 * change shows a panel or goes straight to the host. Awake publishes the instance and the video
 * check; Start picks the canvas and asks the host whether rewards are offered. ChangeThePanelState
 * builds on what Start has set.
 */
#include "rewards/RewardController.h"

#include "frontend/LevelSelectBtn.h"
#include "host/Constant.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "rewards/RewardCanvas.h"

engine::Handle<RewardController> RewardController::Instance;

void RewardController::describeFields(engine::Fields<RewardController>& f) {
  f.add("isPortrait", &RewardController::isPortrait)
      .add("isShowAni", &RewardController::isShowAni)
      .add("isDelayShows", &RewardController::isDelayShows)
      .add("isReward", &RewardController::isReward)
      .add("currentCanvas", &RewardController::currentCanvas);
}

// Copies the settings at the time of the call; without a controller the struct's own defaults
// stand.
RewardFlags RewardFlags::current() {
  RewardFlags flags;
  if (RewardController* c = RewardController::Instance.get()) {
    flags.isShowAni = c->isShowAni;
    flags.isDelayShows = c->isDelayShows;
  }
  return flags;
}

void RewardController::Awake() {
  Instance = this;
  // Captures nothing and looks Instance up on each call, so it follows later changes of isReward
  // and answers false once the controller is gone.
  LevelSelectBtn::setVideosOffered([] {
    const RewardController* controller = Instance.get();
    return controller && controller->isReward;
  });
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void RewardController::Start() {
  engine::Transform* portrait = transform().Find("RewardCanvas_Portrait");
  engine::Transform* landscape = transform().Find("RewardCanvas_Landscape");
  // Both canvases must exist; if one is missing, neither is switched and currentCanvas keeps its
  // authored value.
  if (!portrait || !landscape) {
    engine::Log::error("未找到指定 Canvas ");
  } else {
    engine::GameObject& chosen = (isPortrait ? portrait : landscape)->gameObject();
    engine::GameObject& other = (isPortrait ? landscape : portrait)->gameObject();
    chosen.SetActive(true);
    other.SetActive(false);
    RewardCanvas* canvas = chosen.GetComponent<RewardCanvas>();
    currentCanvas = canvas ? engine::Handle<RewardCanvas>(canvas) : engine::Handle<RewardCanvas>();
  }
  if (!Constant::instance) {
    engine::Log::error("RewardController: no host bridge is registered; rewarded videos count as not offered");
    isReward = false;
    return;
  }
  // The host's answer replaces the authored isReward.
  isReward = Constant::instance->getReward();
}

void RewardController::ChangeThePanelState(int state, const std::optional<std::string>& rewardPanel) {
  if (!Constant::instance) {
    engine::Log::error("RewardController: no host bridge is registered; state " + std::to_string(state) + " is dropped");
    return;
  }
  Constant& host = *Constant::instance;
  // On this path the state number is not sent to the host here; the canvas may send the panel's
  // own state when it is closed.
  if (isReward && rewardPanel) {
    const std::string channel = host.getChannel();
    // vivo is not shown a panel for state 1; it gets the state number.
    if (!(state == 1 && channel == "vivo")) {
      if (currentCanvas) currentCanvas->ShowThisRewardPanel(*rewardPanel);
      else engine::Log::error("未找到指定 Canvas ");
      host.openNativeIcon();
      return;
    }
  }
  // Reached when rewards are off, no panel was named, or the exception above applies.
  host.changeState(state);
}
