/*
 * Links a finished rewarded video to the free spin's clock. CheckRewardedVideo must come first,
 * since it stores the TimedReward that RewardedVideoCompleted later resets; the offer wall starts
 * hidden and is hidden again after that reset.
 */
#include "rewards/RewardedSpin.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "rewards/TimedReward.h"

void RewardedSpin::describeFields(engine::Fields<RewardedSpin>& f) {
  f.add("OfferWall", &RewardedSpin::OfferWall)
      .add("EnabeOfferWall", &RewardedSpin::EnabeOfferWall)
      .add("SequenceID", &RewardedSpin::SequenceID);
}

const engine::InvokeTable* RewardedSpin::invokeTable() const {
  static const auto table = engine::InvokeTable::of<RewardedSpin>(
      {{"RewardedVideoCompleted", &RewardedSpin::RewardedVideoCompleted}, {"ShowRewardedVideo", &RewardedSpin::ShowRewardedVideo}});
  return &table;
}

void RewardedSpin::Start() {
  if (OfferWall) OfferWall->SetActive(false);
}

void RewardedSpin::CheckRewardedVideo(TimedReward* timedReward) {
  TimedReward_ = engine::Handle<TimedReward>(timedReward);
  StartCoroutine(CheckRewardedVideo());
}

engine::Routine RewardedSpin::CheckRewardedVideo() { co_await engine::WaitForSeconds(2.0f); }

void RewardedSpin::RewardedVideoCompleted() {
  TimedReward* t = TimedReward_.get();
  // Empty when no TimedReward was handed over or it has since been destroyed; the wall then stays
  // as it is.
  if (!t) {
    engine::Log::error("No Reference of Timed reward");
    return;
  }
  t->ResetTime();
  if (OfferWall) OfferWall->SetActive(false);
}
