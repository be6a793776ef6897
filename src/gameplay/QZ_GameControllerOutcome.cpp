// The end of a level: the level check after each objective or loss, the
// end-of-level routine, coins, the next level's unlock, revive, double coins
// and the panel buttons.
#include "gameplay/GameManager.h"
#include "gameplay/LevelClock.h"
#include "gameplay/LevelRewards.h"
#include "gameplay/ObjectUtil.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/aids/LossCause.h"
#include "host/Constant.h"
#include "host/HostStates.h"
#include "localization/LocalizationText.h"
#include "persistence/GameDataHandler.h"
#include "persistence/SaveData.h"
#include "gameplay/CoinSum.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "platform/vehicle/CarController.h"

using engine::GameObject;
using engine::Log;

namespace {
const char* rewardTypeName(RewardTypes t) { return t == RewardTypes::Coins ? "Coins" : "Other"; }
}  // namespace

Constant* QZ_GameController::bridge() const {
  Constant* c = Constant::instance.get();
  if (!c) Log::error("No host bridge (Constant) is registered; the host is not told");
  return c;
}

void QZ_GameController::OnLevelCheck(int /*reasonIndex*/) {
  GameManager& gm = GameManager::Instance();
  ObjectivesLeft = gm.Objectives;
  Level_Data* L = level();
  bool hasObjectives = L && !L->Objectives.empty();

  // One end per attempt: a report that arrives while the end is under way
  // would start a second routine over the first.
  if (decided_) {
    Log::warning("The level is already decided; this check changes nothing");
    return;
  }
  if (gm.Objectives >= 1 && !gm.isLoose()) {
    if (hasObjectives) ActivateFinishPoint();
    else Log::warning("No Objectives have been defined in the inspector !");
    return;
  }
  auto playOnce = [this](const engine::AudioClipPtr& clip) {
    GameObject* fx = FX_AudioSource.get();
    auto* source = fx ? fx->GetComponent<engine::AudioSource>() : nullptr;
    if (source && clip) source->PlayOneShot(clip);
  };
  decided_ = true;
  // A lost attempt is lost even with no objective left: only a revive goes on.
  if (gm.isLoose()) {
    DisableAudio();
    playOnce(SFX_Elements.LevelFailedSFX);
    levelStatusRoutine_ = StartCoroutine(OnLevelStatus());
    return;
  }
  if (hasObjectives) ActivateFinishPoint();
  else Log::warning("No Objectives have been defined in the inspector !");
  if (L && L->GiveReward) GiveRewards();
  DisableAudio();
  playOnce(SFX_Elements.LevelCompleteSFX);
  levelStatusRoutine_ = StartCoroutine(OnLevelStatus());
}

engine::Routine QZ_GameController::OnLevelStatus() {
  GameManager& gm = GameManager::Instance();
  // Stops the clock; it would also drop a pending fadeof, so a fade cover that
  // is showing gets its own end again instead of staying over the panels.
  CancelInvoke();
  bool fadeShowing = fadeimage && fadeimage->activeSelf();
  if (fadeShowing) Invoke("fadeof", 2.0f);
  if (GameObject* car = chosenCar()) {
    if (auto* body = car->GetComponent<engine::Rigidbody>()) body->setDrag(5.0f);
    // The keyboard drives the car directly, not through the on-screen
    // controls, so the engine goes off too: nothing drives once a level is over.
    if (auto* vehicle = car->GetComponent<engine::CarController>()) vehicle->StopEngine();
  }
  setActiveIfSet(carController, false);
  gm.PauseTimer();
  const float wonIn = engine::Time::time() - loadedAt_;
  setActiveIfSet(SFX_Elements.CountDown, false);
  Log::message("GameStatus:" + gm.GameStatus);

  if (gm.isLoose()) {
    co_await engine::WaitForSeconds(GameLooseDelay);
    if (fadeShowing) fadeof();
    levelFail();
  } else {
    co_await engine::WaitForSeconds(GameWinDelay);
    if (fadeShowing) fadeof();
    float v = starSlider ? starSlider->fillAmount : 1.0f;
    Log::message("Slider fill amount: " + level_rewards::floatText(v));
    if (engine::Image* meter = completedSlider.get()) engine::Tweens::fillTo(*meter, v, 2.5f)->SetRealTime();
    int index = currentLevel - 1;
    int bonus = 0;
    if (index >= 0 && index < int(LevelBonus.size())) bonus = LevelBonus[size_t(index)];
    else Log::error("LevelBonus has no entry for level " + std::to_string(currentLevel) + "; its bonus counts as 0");
    int timeBonus = level_rewards::timeBonus(v);
    setTextIfSet(LevelBonusText, std::to_string(bonus));
    setTextIfSet(TimeBonusText, std::to_string(timeBonus));
    tempTimeBonus = level_rewards::winCoins(bonus, timeBonus);
    SaveData::Instance().addCoins(tempTimeBonus);
    SaveData::Instance().recordWin(currentLevel, LevelRecord::starsForMeter(v), wonIn);
    showCoinSum(bonus, timeBonus, tempTimeBonus);
    GameObject* panel = Game_Elements.LevelComplete.get();
    Log::message("LevelComplete:" + (panel ? panel->name() : std::string()));
    if (panel) panel->SetActive(true);
    bool opensNextLevel = currentLevel == SaveData::Instance().Level;
    UpdateLevel();
    // Coins won on a replayed level are stored too, not left in memory for the
    // next scene's reload to drop.
    if (!opensNextLevel) SaveData::Instance().Save();
    if (Constant* host = bridge()) host->changeState(host_state::kLevelOutcome);
  }
  co_await engine::WaitForSeconds(0.5f);
  engine::Time::setTimeScale(0.0f);
}

void QZ_GameController::GiveRewards() {
  Level_Data* L = level();
  if (!L || L->RewardLevels.empty()) {
    Log::error("No rewards have been defined in the inspector !");
    return;
  }
  for (size_t i = 0; i < L->RewardLevels.size(); ++i) CalculateRewardAmount(int(i));
}

void QZ_GameController::CalculateRewardAmount(int index) {
  Level_Data* L = level();
  if (!L || index < 0 || index >= int(L->RewardLevels.size())) return;
  const Reward_Data& tier = L->RewardLevels[size_t(index)];
  TimePerct = level_rewards::timePercent(LevelTime, L->fullTimeSeconds());
  if (!level_rewards::tierApplies(TimePerct, tier.MinTime, tier.MaxTime)) return;
  for (size_t j = 0; j < tier.RewardInfo.size(); ++j) {
    const Reward_Info& info = tier.RewardInfo[j];
    reward = info.RewardAmount;
    Log::message("Reward # " + std::to_string(j) + "-> " + std::to_string(info.RewardAmount) + " " +
                 rewardTypeName(info.RewardType));
  }
}

void QZ_GameController::UpdateLevel() {
  if (currentLevel != SaveData::Instance().Level) return;
  SaveData::Instance().Level += 1;
  // A facade made just now reloads the store as it wakes; the record that
  // holds this win (raised level, coins) is the one to keep and save.
  std::shared_ptr<SaveData> won = SaveData::currentShared();
  GameDataHandler& facade = GameDataHandler::Instance();
  SaveData::setInstance(won);
  facade.SaveLevel(SaveData::Instance().Level);
}

void QZ_GameController::levelFail() {
  setActiveIfSet(Game_Elements.continueScreen, false);
  // With ReasonBased on, the panel says what ended the attempt, in the player's language.
  if (GameObject* panel = Game_Elements.LevelFailed.get())
    if (engine::Transform* cause = panel->transform().Find("Box/Cause")) {
      cause->gameObject().SetActive(ReasonBased);
      if (auto* text = cause->gameObject().GetComponent<LocalizationText>()) text->key = loss_cause::textKey(loss_cause::current());
    }
  setActiveIfSet(Game_Elements.LevelFailed, true);
  if (Constant* host = bridge()) host->changeState(host_state::kLevelOutcome);
}

void QZ_GameController::reviveMe() {
  if (decided_ && !GameManager::Instance().isLoose()) {
    Log::warning("reviveMe: the level is won; there is nothing to continue");
    return;
  }
  decided_ = false;
  // A routine still waiting would show its panel and stop the game again over
  // the revived attempt.
  if (levelStatusRoutine_) StopCoroutine(levelStatusRoutine_);
  levelStatusRoutine_ = {};
  GameManager& gm = GameManager::Instance();
  gm.GameStatus.clear();
  loss_cause::clear();
  engine::Time::setTimeScale(1.0f);
  if (engine::Text* t = Game_Elements.Timer_txt.get()) t->color = engine::Color::white();
  gm.ResumeTimer();
  Level_Data* L = level();
  LevelTime = L ? float(level_clock::halfTime(L->Minutes, L->Seconds)) : 0.0f;
  // A host that reports one video twice revives twice: one clock, not two
  // ticking side by side.
  CancelInvoke("GameTimer");
  if (isTimerEnabled) InvokeRepeating("GameTimer", 0.0f, 1.0f);
  setActiveIfSet(carCamera, true);
  EnableAudio();
  setActiveIfSet(Game_Elements.continueScreen, false);
  setActiveIfSet(carController, true);
  if (GameObject* car = chosenCar()) {
    if (auto* body = car->GetComponent<engine::Rigidbody>()) {
      body->setKinematic(false);
      body->setDrag(0.05f);
    }
    if (auto* vehicle = car->GetComponent<engine::CarController>()) vehicle->StartEngine();
  }
}

// The win panel shows how the coins are made: (level bonus + time bonus) x the
// multiplier = the total, which counts up from 0 where the panel has a CoinSum.
void QZ_GameController::showCoinSum(int levelBonus, int timeBonus, int total) {
  GameObject* panel = Game_Elements.LevelComplete.get();
  if (CoinSum* sum = panel ? panel->GetComponentInChildren<CoinSum>(true) : nullptr) {
    sum->show(levelBonus, timeBonus, level_rewards::kWinMultiplier, total);
    return;
  }
  setTextIfSet(totalCoins, std::to_string(total));
}

void QZ_GameController::getDoubleCoins() {
  SaveData::Instance().addCoins(tempTimeBonus);
  GameObject* panel = Game_Elements.LevelComplete.get();
  if (CoinSum* sum = panel ? panel->GetComponentInChildren<CoinSum>(true) : nullptr) sum->doubled(2 * tempTimeBonus);
  else setTextIfSet(totalCoins, std::to_string(2 * tempTimeBonus));
  SaveData::Instance().Save();  // paid coins are kept
}

// Runs `reward` on this controller once the host reports the video watched
// (at once in test mode); nothing happens if the level is gone by then.
void QZ_GameController::afterRewardedVideo(void (*reward)(QZ_GameController&)) {
  Constant* host = bridge();
  if (!host) return;
  engine::Handle<QZ_GameController> self(this);
  host->openVideo([self, reward] {
    if (QZ_GameController* c = self.get()) reward(*c);
  });
}

void QZ_GameController::offerRevive() {
  afterRewardedVideo([](QZ_GameController& c) {
    c.reviveMe();
    setActiveIfSet(c.Game_Elements.LevelFailed, false);
  });
}

void QZ_GameController::offerDoubleCoins() {
  afterRewardedVideo([](QZ_GameController& c) {
    c.getDoubleCoins();
    setActiveIfSet(c.Game_Elements.doubleCoinsButton, false);  // once per win
  });
}

void QZ_GameController::PauseGame() {
  engine::Time::setTimeScale(0.0f);
  engine::AudioListener::setPause(true);
}

void QZ_GameController::ResumeGame() {
  engine::Time::setTimeScale(1.0f);
  if (SaveData::Instance().IsSoundOn) engine::AudioListener::setPause(false);
}

void QZ_GameController::RetryLevel() {
  if (SaveData::Instance().IsSoundOn) engine::AudioListener::setPause(false);
  setActiveIfSet(Game_Elements.LoadingScreen, true);
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
  if (Constant* host = bridge()) host->changeState(host_state::kLeaveLevel);
}

void QZ_GameController::NextLevel() {
  if (SaveData::Instance().IsSoundOn) engine::AudioListener::setPause(false);
  if (currentLevel != PlayableLevels) {
    GameManager::Instance().choose({.level = GameManager::Instance().CurrentLevel + 1});
    setActiveIfSet(Game_Elements.LoadingScreen, true);
    engine::SceneManager::LoadScene(sceneName(NextScene));
  }
  if (Constant* host = bridge()) host->changeState(host_state::kLeaveLevel);
}

void QZ_GameController::MainMenu() {
  if (Constant* host = bridge()) host->changeState(host_state::kLeaveLevel);
  if (SaveData::Instance().IsSoundOn) engine::AudioListener::setPause(false);
  setActiveIfSet(Game_Elements.LoadingScreen, true);
  engine::SceneManager::LoadScene(sceneName(PreviousScene));
}

void QZ_GameController::EnableAudio() {
  for (auto& loop : SFX_Elements.BGMusicLoops) setActiveIfSet(loop, true);
}

void QZ_GameController::DisableAudio() {
  for (auto& loop : SFX_Elements.BGMusicLoops) setActiveIfSet(loop, false);
}
