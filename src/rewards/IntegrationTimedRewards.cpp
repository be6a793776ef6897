/*
 * Follows the claim event of reward clock 0 while enabled and turns a claimed index into coins,
 * which go to the save record and to a separate running total in PlayerPrefs.
 */
#include "rewards/IntegrationTimedRewards.h"

#include "frontend/QZ_MainMenu.h"
#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/rewards_clock/TimedRewards.h"

void IntegrationTimedRewards::describeFields(engine::Fields<IntegrationTimedRewards>& f) {
  f.add("MainMenuManager", &IntegrationTimedRewards::MainMenuManager);
}

void IntegrationTimedRewards::OnEnable() {
  engine::TimedRewards* c = engine::TimedRewards::find(0);
  // With no clock yet, nothing is attached until the next enable.
  if (!c) return;
  clock_ = engine::Handle<engine::TimedRewards>(c);
  listener_ = c->onClaimPrize.attach([this](int index) { OnClaimPrizeTimedRewards(index); });
}

void IntegrationTimedRewards::OnDisable() {
  // The clock may be gone before this component, so the handle is tested before detaching.
  if (auto* c = clock_.get()) c->onClaimPrize.detach(listener_);
  listener_ = 0;
  clock_ = nullptr;
}

bool IntegrationTimedRewards::attached() const {
  auto* c = clock_.get();
  return c && c->onClaimPrize.isAttached(listener_);
}

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
  engine::TimedRewards* c = engine::TimedRewards::find(0);
  const engine::TimedRewardPrize* prize = c ? c->prize(index) : nullptr;
  // An index without a prize returns before either balance is touched.
  if (!prize) {
    engine::Log::error("No prize " + std::to_string(index) + " in the prize list of reward clock 0; nothing credited");
    return;
  }
  engine::Log::message(prize->unit);
  engine::Log::message(std::to_string(prize->amount));
  int total = engine::PlayerPrefs::GetInt(kTotalKey, 0);
  // Must precede checkCoins, so that the menu sees the new balance.
  SaveData::Instance().addCoins(prize->amount);
  // The menu shows the new balance and saves the record; without a menu
  // (a wheel in another scene) the record is saved all the same.
  if (QZ_MainMenu* menu = QZ_MainMenu::instance.get()) menu->checkCoins();
  else SaveData::Instance().Save();
  // A total of 50 and a prize of 20 store 70.
  engine::PlayerPrefs::SetInt(kTotalKey, total + prize->amount);
  engine::PlayerPrefs::Save();
}
