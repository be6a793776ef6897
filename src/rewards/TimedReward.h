#pragma once
// The free spin of the main menu's wheel: drives the wheel's button, label and
// prize panel from the timed-reward clock and the wheel on the same object.
// Available: the button shows and the label reads "免费转动" and pulses. A press
// spins the wheel after InitialSpinDelay; the result is claimed from the clock
// (which credits it through its prize hook) and shown in the panel. Cooling
// down: the button hides and the label counts the remaining time down.
#include <memory>
#include <string>

#include "platform/core/EventBinding.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"
#include "rewards/BaseSpin.h"

namespace engine {
class Text;
class Button;
class Image;
class GameObject;
class TimedRewards;
}  // namespace engine

class TimedReward : public engine::Component {
 public:
  static constexpr const char* kAvailableText = "免费转动";
  // The label's text while a spin is on offer, in the player's language.
  static constexpr const char* kAvailableKey = "wheel.free_spin";
  // 1 while a spin is on offer and not yet spun: an offer is a promise, kept
  // across scene changes and launches until the player spins.
  static constexpr const char* kPrizeTextKey = "wheel.prize_note";
  static constexpr const char* kOfferKey = "FreeSpinOnOffer";

  float InitialSpinDelay = 2;
  engine::Handle<engine::Text> timer;
  engine::Handle<engine::Button> SpinButton;
  engine::Handle<engine::GameObject> RewardPanel;
  std::string RewardPanelDescriptionText = "您已获得{0}的奖励。请继续关注更多免费转盘!";
  engine::Handle<engine::Text> RewardPanelDescription;
  engine::Handle<engine::Image> PanelImageIcon;
  engine::Event SpinCompleted;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

  void OnInitialize(bool error, const std::string& errorMessage);
  void OnCanClaim();
  void OnSpinCompleted(int index);
  engine::Routine DoClaim();
  engine::Routine TickTime();
  void UpdateTextInfo();
  void ResetTime();
  bool onOffer() const { return offered_; }
  static std::string availableText();

  engine::TimedRewards* clock() const;
  BaseSpin* wheel() const { return spin.get(); }
  // Listeners this component holds on the clock and the wheel (0 to 3).
  int attachedListeners() const;

  // "{0}" and "{1}" of `format` replaced by the arguments ("{{" and "}}" are braces).
  static std::string compositeFormat(const std::string& format, const std::string& arg0, const std::string& arg1);

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<TimedReward>& f);

 private:
  void startTickTime();
  std::string prizeTextFormat() const;
  // The prize list must cover every slice or tile; logs once when it does not.
  bool wheelMatchesPrizes();

  bool isFirstTime = false;
  engine::Handle<BaseSpin> spin;
  engine::Handle<engine::TimedRewards> timedRewards;

  int canClaimListener_ = 0, initializeListener_ = 0, spinListener_ = 0;
  bool tickWanted_ = false;                                  // the clock routine should be running
  std::shared_ptr<bool> tickAlive_ = std::make_shared<bool>(false);  // it is, right now
  bool offered_ = false;      // the spin is on offer (button shown)
  bool spinPending_ = false;  // a spin started and has not reported yet
  int wheelChecked_ = 0;                                     // 0 unchecked, 1 fine, -1 broken
};
