/*
 * Drives the main menu from the save record and the session. Awake registers with the coin
 * display, Start readies the session and draws the screen, and from then on the work is done by
 * small operations that can be called by name through the invoke table. Coin changes meet in
 * checkCoins, which redraws the balance and also saves the record. The sound choice lives in the
 * record and the control choice in the session, so neither is kept in the menu itself.
 */
#include "frontend/QZ_MainMenu.h"

#include <string>

#include "frontend/SessionStart.h"
#include "gameplay/GameManager.h"
#include "gameplay/ObjectUtil.h"
#include "host/Constant.h"
#include "host/HostStates.h"
#include "persistence/GameDataHandler.h"
#include "persistence/SaveData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"

engine::Handle<QZ_MainMenu> QZ_MainMenu::instance;

// The strings are the names under which authored values find these members, so changing one here
// breaks its match with data that uses the old name.
void QZ_MainMenu::describeFields(engine::Fields<QZ_MainMenu>& f) {
  f.add("NextScene", &QZ_MainMenu::NextScene)
      .add("storePanel", &QZ_MainMenu::storePanel)
      .add("settingPanel", &QZ_MainMenu::settingPanel)
      .add("rewardPanel", &QZ_MainMenu::rewardPanel)
      .add("ExitDialogue", &QZ_MainMenu::ExitDialogue)
      .add("coinsText", &QZ_MainMenu::coinsText)
      .add("isLiveMainMenu", &QZ_MainMenu::isLiveMainMenu)
      .add("LiveMainMenuObjects", &QZ_MainMenu::LiveMainMenuObjects);
}

void QZ_MainMenu::Awake() {
  // Set before the host is told about the menu, so code that reacts to the state change can
  // already reach this instance.
  instance = this;
  // The facade's coin refresh reaches this menu only while it exists.
  GameDataHandler::coinsDisplay().attach(*this, [this] { checkCoins(); });
  if (Constant* host = Constant::instance.get()) host->changeState(host_state::kMainMenu);
}

// Undoes the attach in Awake: the callback holds this, and a coin refresh after destruction would
// otherwise call into a dead menu.
void QZ_MainMenu::OnDestroy() { GameDataHandler::coinsDisplay().detach(*this); }

void QZ_MainMenu::Start() {
  engine::Time::setTimeScale(1.0f);
  // Must come before InitializeUI, whose checkCoins saves at once: the record current at that
  // point is the one that gets written.
  startSessionKeepingProgress();
  InitializeUI();
}

void QZ_MainMenu::InitializeUI() {
  checkCoins();
  // Everything goes off first, so at most one variant is left showing whatever the scene had
  // switched on. With isLiveMainMenu false, none is shown.
  for (auto& variant : LiveMainMenuObjects) setActiveIfSet(variant, false);
  // The empty check keeps the random index from being used on a list with no elements; the index
  // also relies on Range leaving out its upper bound.
  if (isLiveMainMenu && !LiveMainMenuObjects.empty())
    setActiveIfSet(LiveMainMenuObjects[engine::Random::Range(0, int(LiveMainMenuObjects.size()))], true);
  setActiveIfSet(ExitDialogue, false);
}

void QZ_MainMenu::checkCoins() {
  setTextIfSet(coinsText, std::to_string(SaveData::Instance().Coins));
  SaveData::Instance().Save();
}

void QZ_MainMenu::PlayBtn() {
  if (Constant* host = Constant::instance.get()) host->changeState(host_state::kLeaveLevel);
  engine::Log::message(sceneName(NextScene));
  engine::SceneManager::LoadScene(sceneName(NextScene));
}

// The record's flag and the listener's pause change together: SwitchView draws the flag, and the
// splash derives the pause from it. Nothing is saved here; the flag reaches storage with a later
// save of the record.
void QZ_MainMenu::soundOn() {
  SaveData::Instance().IsSoundOn = true;
  engine::AudioListener::setPause(false);
}

void QZ_MainMenu::soundOff() {
  SaveData::Instance().IsSoundOn = false;
  engine::AudioListener::setPause(true);
}

// Keeps the two flags opposite: 1 gives steering, 2 gives arrows, and another number leaves the
// session as it was.
void QZ_MainMenu::selectControl(int control) {
  GameManager& session = GameManager::Instance();
  if (control == 1) {
    session.steeringControl = true;
    session.arrowControl = false;
  } else if (control == 2) {
    session.arrowControl = true;
    session.steeringControl = false;
  }
}

void QZ_MainMenu::ShowRateUs() { engine::Application::OpenURL(""); }
void QZ_MainMenu::MoreGamesBtn() { engine::Application::OpenURL(""); }
void QZ_MainMenu::Exit() { engine::Application::Quit(); }
void QZ_MainMenu::ResetSaveData() { SaveData::installFresh(); }

void QZ_MainMenu::ShowStore() { setActiveIfSet(storePanel, true); }
void QZ_MainMenu::CloseStore() { setActiveIfSet(storePanel, false); }
void QZ_MainMenu::ShowSetting() { setActiveIfSet(settingPanel, true); }
void QZ_MainMenu::CloseSetting() { setActiveIfSet(settingPanel, false); }
void QZ_MainMenu::ShowReward() { setActiveIfSet(rewardPanel, true); }
void QZ_MainMenu::CloseReward() { setActiveIfSet(rewardPanel, false); }
void QZ_MainMenu::ShowExit() { setActiveIfSet(ExitDialogue, true); }
void QZ_MainMenu::CloseExit() { setActiveIfSet(ExitDialogue, false); }

// The lambda captures nothing, so it does not depend on this menu still existing when the video
// ends. It reads the balance when it runs, not when the video is requested, so coins gained or
// spent in between are counted.
const std::function<void()>& QZ_MainMenu::freeCoinsReward() {
  static const std::function<void()> reward = [] {
    int coins = SaveData::Instance().Coins;
    GameDataHandler::Instance().SaveCoins(SaveData::addedCoins(coins, 1000));
  };
  return reward;
}

// Adds no coins itself; the host receives the reward as a callback. The store panel closes in
// either case, with or without a host.
void QZ_MainMenu::yesGetCoin() {
  if (Constant* host = Constant::instance.get()) host->openVideo(freeCoinsReward());
  else engine::Log::warning("No host bridge in the main menu: the free-coins video cannot be offered");
  setActiveIfSet(storePanel, false);
}

// The refresh afterwards shows the new balance and saves the record.
void QZ_MainMenu::CoinsPurchase(int coins) {
  GameManager::Instance().CoinsPurchase(coins);
  checkCoins();
}

void QZ_MainMenu::RemoveAds() { GameManager::Instance().RemoveAds(); }
void QZ_MainMenu::UnlockEverything() { GameManager::Instance().UnlockEverything(); }

const engine::InvokeTable* QZ_MainMenu::invokeTable() const {
  using M = QZ_MainMenu;
  // Built once, on the first call, and shared by every instance. The lambda is there because the
  // table takes two steps, plain operations and then those with an int argument, before it becomes
  // const.
  static const auto table = [] {
    auto t = engine::InvokeTable::of<M>({{"checkCoins", &M::checkCoins},
                                         {"PlayBtn", &M::PlayBtn},
                                         {"soundOn", &M::soundOn},
                                         {"soundOff", &M::soundOff},
                                         {"ShowRateUs", &M::ShowRateUs},
                                         {"MoreGamesBtn", &M::MoreGamesBtn},
                                         {"Exit", &M::Exit},
                                         {"ResetSaveData", &M::ResetSaveData},
                                         {"ShowStore", &M::ShowStore},
                                         {"CloseStore", &M::CloseStore},
                                         {"ShowSetting", &M::ShowSetting},
                                         {"CloseSetting", &M::CloseSetting},
                                         {"ShowReward", &M::ShowReward},
                                         {"CloseReward", &M::CloseReward},
                                         {"ShowExit", &M::ShowExit},
                                         {"CloseExit", &M::CloseExit},
                                         {"yesGetCoin", &M::yesGetCoin},
                                         {"RemoveAds", &M::RemoveAds},
                                         {"UnlockEverything", &M::UnlockEverything}});
    t.withInt<M>({{"selectControl", &M::selectControl}, {"CoinsPurchase", &M::CoinsPurchase}});
    return t;
  }();
  return &table;
}
