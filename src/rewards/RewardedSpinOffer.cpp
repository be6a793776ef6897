/*
 * Connects the free spin's offer button, the offer wall and the host's video. Update polls the
 * scene to decide whether the offer button shows, while the bound handlers open and close the wall
 * or start a video. A finished video reaches RewardedSpin, which resets the TimedReward it was
 * given just before the request.
 */
#include "rewards/RewardedSpinOffer.h"

#include "frontend/QZ_MainMenu.h"
#include "host/Constant.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"
#include "rewards/RewardedSpin.h"
#include "rewards/TimedReward.h"

void RewardedSpinOffer::describeFields(engine::Fields<RewardedSpinOffer>& f) {
  f.add("rewardedSpin", &RewardedSpinOffer::rewardedSpin).add("timedReward", &RewardedSpinOffer::timedReward)
      .add("offerButton", &RewardedSpinOffer::offerButton);
}

const engine::InvokeTable* RewardedSpinOffer::invokeTable() const {
  static const auto table = engine::InvokeTable::of<RewardedSpinOffer>({{"ShowOffer", &RewardedSpinOffer::ShowOffer},
                                                                        {"CloseOffer", &RewardedSpinOffer::CloseOffer},
                                                                        {"WatchVideo", &RewardedSpinOffer::WatchVideo},
                                                                        {"FreeCoins", &RewardedSpinOffer::FreeCoins}});
  return &table;
}

void RewardedSpinOffer::Update() {
  engine::GameObject* offer = offerButton.get();
  TimedReward* t = timedReward.get();
  if (!offer || !t || !t->SpinButton) return;
  RewardedSpin* r = rewardedSpin.get();
  bool wallShown = r && r->OfferWall && r->OfferWall->activeSelf();
  // Opening the wall hides the offer button on the next Update; closing it brings the button back
  // if the spin button is still hidden.
  bool wanted = !t->SpinButton->gameObject().activeSelf() && !wallShown;
  if (offer->activeSelf() != wanted) offer->SetActive(wanted);
}

void RewardedSpinOffer::ShowOffer() {
  if (RewardedSpin* r = rewardedSpin.get(); r && r->OfferWall) r->OfferWall->SetActive(true);
}

void RewardedSpinOffer::CloseOffer() {
  if (RewardedSpin* r = rewardedSpin.get(); r && r->OfferWall) r->OfferWall->SetActive(false);
}

void RewardedSpinOffer::WatchVideo() {
  RewardedSpin* r = rewardedSpin.get();
  if (!r) return;
  // Must precede openVideo: the completion needs the stored TimedReward and may arrive at once
  // where no real video is shown.
  r->CheckRewardedVideo(timedReward.get());
  Constant* host = Constant::instance.get();
  if (!host) {
    engine::Log::error("No host bridge for the rewarded spin's video");
    return;
  }
  // The callback may run after the scene has gone, so it holds a handle and does nothing if the
  // spin no longer exists.
  engine::Handle<RewardedSpin> target(r);
  host->openVideo([target] {
    if (RewardedSpin* s = target.get()) s->RewardedVideoCompleted();
  });
}

void RewardedSpinOffer::FreeCoins() {
  if (QZ_MainMenu* menu = QZ_MainMenu::instance.get()) menu->yesGetCoin();
  else engine::Log::error("No main menu for the free coins");
}
