/*
 * Runs the free spin as a cycle between an offer and a cooldown. The clock's events enter through
 * OnInitialize and OnCanClaim, which put the spin on offer or start the countdown; a press runs
 * DoClaim, the wheel turns, and OnSpinCompleted claims the prize, fills the panel and ends the
 * offer. offered_ decides who may write the label: Update while it is set, the TickTime routine
 * while it is not. Listeners are attached in OnEnable and detached in OnDisable.
 */
#include "rewards/TimedReward.h"

#include <glm/vec3.hpp>

#include "localization/LocalizationManager.h"
#include "localization/TextFill.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/EventCodec.h"
#include "platform/data/Fields.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/rewards_clock/TimedRewards.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"

void TimedReward::describeFields(engine::Fields<TimedReward>& f) {
  f.add("InitialSpinDelay", &TimedReward::InitialSpinDelay)
      .add("timer", &TimedReward::timer)
      .add("SpinButton", &TimedReward::SpinButton)
      .add("RewardPanel", &TimedReward::RewardPanel)
      .add("RewardPanelDescriptionText", &TimedReward::RewardPanelDescriptionText)
      .add("RewardPanelDescription", &TimedReward::RewardPanelDescription)
      .add("PanelImageIcon", &TimedReward::PanelImageIcon)
      .add("SpinCompleted", &TimedReward::SpinCompleted);
}

const engine::InvokeTable* TimedReward::invokeTable() const {
  static const auto table = engine::InvokeTable::of<TimedReward>({{"ResetTime", &TimedReward::ResetTime}});
  return &table;
}

engine::TimedRewards* TimedReward::clock() const { return timedRewards.get(); }

int TimedReward::attachedListeners() const {
  int n = 0;
  if (auto* c = timedRewards.get()) n += c->onCanClaim.isAttached(canClaimListener_) + c->onInitialize.isAttached(initializeListener_);
  if (auto* s = spin.get()) n += s->OnSpinCompleted.isAttached(spinListener_);
  return n;
}

std::string TimedReward::compositeFormat(const std::string& format, const std::string& arg0, const std::string& arg1) {
  return text_fill::fill(format, {arg0, arg1});
}

void TimedReward::Awake() {
  // OnEnable attaches to both components, so they must be found before it runs.
  timedRewards = engine::Handle<engine::TimedRewards>(GetComponent<engine::TimedRewards>());
  spin = engine::Handle<BaseSpin>(GetComponent<BaseSpin>());
  if (RewardPanel) RewardPanel->SetActive(false);
}

void TimedReward::OnEnable() {
  if (auto* c = timedRewards.get()) {
    canClaimListener_ = c->onCanClaim.attach([this] { OnCanClaim(); });
    initializeListener_ = c->onInitialize.attach([this](bool e, const std::string& m) { OnInitialize(e, m); });
  }
  if (auto* s = spin.get()) spinListener_ = s->OnSpinCompleted.attach([this](int i) { OnSpinCompleted(i); });
  // Deactivating the object stops its routines; the countdown comes back with it.
  if (tickWanted_ && !*tickAlive_) startTickTime();
  if (BaseSpin* s = spin.get(); s && !s->spinning()) spinPending_ = false;  // a deactivation stopped its report
}

void TimedReward::OnDisable() {
  if (auto* c = timedRewards.get()) {
    c->onCanClaim.detach(canClaimListener_);
    c->onInitialize.detach(initializeListener_);
  }
  if (auto* s = spin.get()) s->OnSpinCompleted.detach(spinListener_);
  canClaimListener_ = initializeListener_ = spinListener_ = 0;
}

void TimedReward::Start() {
  if (!timedRewards) engine::Log::error("TimedReward on '" + gameObject().name() + "' needs a TimedRewards clock on the same object");
  if (!spin) engine::Log::error("TimedReward on '" + gameObject().name() + "' needs a spin wheel on the same object");
}

bool TimedReward::wheelMatchesPrizes() {
  // The verdict is kept after the first check, so the error is logged once and later changes to
  // the list have no effect. Five stops with four prizes are refused; five with six pass, as the
  // list may be longer.
  if (wheelChecked_ == 0) {
    auto* c = timedRewards.get();
    auto* s = spin.get();
    int prizes = c ? int(c->rewards.size()) : 0;
    int stops = s ? s->prizeCount() : 0;
    wheelChecked_ = 1;
    if (!c || !s) {
      wheelChecked_ = -1;  // already reported at start
    } else if (stops < 1 || prizes < stops) {
      engine::Log::error("The wheel '" + gameObject().name() + "' has " + std::to_string(stops) + " prizes to stop at and " +
                         std::to_string(prizes) + " in its prize list; the list must cover every one; no spin");
      wheelChecked_ = -1;
    }
  }
  return wheelChecked_ > 0;
}

void TimedReward::OnInitialize(bool error, const std::string& /*errorMessage*/) {
  if (error) {
    gameObject().SetActive(false);
    return;
  }
  // IsFirstSpin is 0 until the first offer is made and 1 from then on. A first launch makes the
  // offer, which also sets kOfferKey; leaving before the spin keeps both at 1, so the next launch
  // renews the offer. After a completed spin kOfferKey is 0 and the countdown branch runs.
  int first = engine::PlayerPrefs::GetInt("IsFirstSpin", 0);
  if (first == 1 && engine::PlayerPrefs::GetInt(kOfferKey, 0) == 1) {
    // Offered before and never spun: the offer stands. The clock's own
    // cooldown is not counted down (it would overwrite the label) until the
    // spin, which starts the next one.
    OnCanClaim();
    isFirstTime = true;
  } else if (first == 0) {
    OnCanClaim();
    engine::PlayerPrefs::SetInt("IsFirstSpin", 1);
    engine::PlayerPrefs::Save();
    // Marks that no countdown runs yet, so OnSpinCompleted has to start it.
    isFirstTime = true;
  } else if (first == 1) {
    if (SpinButton) SpinButton->gameObject().SetActive(false);
    startTickTime();
  }
}

std::string TimedReward::availableText() {
  if (LocalizationManager::GetInstance().language == LocalizationManager::chinese) return kAvailableText;
  // A missing table entry gives the Chinese text rather than an empty label.
  return LocalizationManager::GetInstance().GetValue(kAvailableKey).value_or(kAvailableText);
}

std::string TimedReward::prizeTextFormat() const {
  // The authored text is the Chinese one; the other language has its own in the table.
  if (LocalizationManager::GetInstance().language == LocalizationManager::chinese) return RewardPanelDescriptionText;
  return LocalizationManager::GetInstance().GetValue(kPrizeTextKey).value_or(RewardPanelDescriptionText);
}

void TimedReward::OnCanClaim() {
  offered_ = true;
  if (engine::PlayerPrefs::GetInt(kOfferKey, 0) != 1) {
    engine::PlayerPrefs::SetInt(kOfferKey, 1);
    engine::PlayerPrefs::Save();
  }
  if (SpinButton) SpinButton->gameObject().SetActive(true);
  if (engine::Text* label = timer.get()) {
    label->text = availableText();
    // One pulse at a time: a second offer (a reset) restarts it.
    engine::Tweens::kill(&label->transform());
    engine::Tweens::scaleTo(label->transform(), glm::vec3(1.2f), 0.25f)->SetLoops(10000, engine::LoopType::Yoyo);
  }
  if (engine::Button* button = SpinButton.get()) {
    // Without this each new offer would add another listener, and one press would start several
    // DoClaim routines.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { StartCoroutine(DoClaim()); });
  }
}

engine::Routine TimedReward::DoClaim() {
  // The checks follow the wait because the state may change during it. With a delay of 2, presses
  // at 0 and 0.5 seconds wake at 2 and 2.5; the first starts the wheel, the second finds it
  // spinning or pending and ends.
  co_await engine::WaitForSeconds(InitialSpinDelay);
  if (!wheelMatchesPrizes()) co_return;
  // Presses in quick succession must not pay twice: only the first one that
  // comes due while the offer stands spins, and never while the wheel turns.
  BaseSpin* s = spin.get();
  if (!s || !offered_ || s->spinning() || spinPending_) co_return;
  spinPending_ = true;
  s->MakeASpin();
  // A wheel that refused to start, as RotatingSpin does without a Circle, must not leave the flag
  // up, or later presses would be ignored.
  spinPending_ = s->spinning();
}

void TimedReward::OnSpinCompleted(int index) {
  if (engine::Text* label = timer.get()) engine::Tweens::kill(&label->transform());
  engine::TimedRewards* c = timedRewards.get();
  // Cleared even without a clock, so Update stops writing the offer text and UpdateTextInfo may
  // show the countdown.
  offered_ = spinPending_ = false;
  if (!c) return;
  engine::PlayerPrefs::SetInt(kOfferKey, 0);
  c->claim(index);
  if (RewardPanel) RewardPanel->SetActive(true);
  if (const engine::TimedRewardPrize* prize = c->prize(index)) {
    if (engine::Image* icon = PanelImageIcon.get()) {
      icon->sprite = prize->picture;
      icon->SetNativeSize();
    }
    // {0} takes the amount and {1} the unit; a format with only {0}, such as the default text,
    // leaves the unit out.
    if (engine::Text* text = RewardPanelDescription.get())
      text->text = text_fill::lineBreaks(compositeFormat(prizeTextFormat(), std::to_string(prize->amount), prize->unit));
  } else {
    engine::Log::error("The wheel '" + gameObject().name() + "' stopped at prize " + std::to_string(index) +
                       ", which its prize list does not have");
  }
  if (engine::Button* button = SpinButton.get()) {
    button->onClick.RemoveAllListeners();
    button->gameObject().SetActive(false);
  }
  // Set when this component began with an offer; otherwise the countdown was already started in
  // OnInitialize.
  if (isFirstTime) {
    startTickTime();
    isFirstTime = false;
  }
  SpinCompleted.Invoke();
}

void TimedReward::startTickTime() {
  // Stays set from here on, so OnEnable can restart a countdown that a deactivation stopped.
  tickWanted_ = true;
  if (*tickAlive_) return;  // at most one per wheel
  StartCoroutine(TickTime());
}

engine::Routine TimedReward::TickTime() {
  // Clears the flag however the routine ends (its object deactivated, destroyed).
  struct Alive {
    // Shared ownership keeps the flag valid if the component goes before the routine's frame does.
    std::shared_ptr<bool> flag;
    explicit Alive(std::shared_ptr<bool> f) : flag(std::move(f)) { *flag = true; }
    ~Alive() { *flag = false; }
  } alive(tickAlive_);
  for (;;) {
    if (auto* c = timedRewards.get()) c->tick();
    UpdateTextInfo();
    co_await engine::NextFrame();
  }
}

void TimedReward::UpdateTextInfo() {
  engine::TimedRewards* c = timedRewards.get();
  engine::Text* label = timer.get();
  // At zero the last countdown text stays until OnCanClaim replaces it; during an offer the label
  // belongs to Update.
  if (c && label && !offered_ && c->remainingSeconds() > 0) label->text = c->formattedRemaining();
}

void TimedReward::Update() {
  // A language switch while the spin is on offer shows at once.
  if (engine::Text* label = timer.get(); label && offered_) {
    std::string text = availableText();
    if (label->text != text) label->text = std::move(text);
  }
}

void TimedReward::ResetTime() {
  // Touches neither button nor label here; those change when the clock raises onCanClaim.
  if (auto* c = timedRewards.get()) c->reset();
}
