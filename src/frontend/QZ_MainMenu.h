#pragma once
// The main menu: tells the host the menu is showing, shows the coin balance
// and one decoration variant, and carries the menu's button operations (play,
// sound, control mode, store, settings, reward panel, free coins, exit).
// The scene's own GameDataHandler wakes before this starts, so the stored
// record is current by the time the coin refresh saves it.
#include <functional>
#include <vector>

#include "gameplay/Scenes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class QZ_MainMenu : public engine::Component {
 public:
  static engine::Handle<QZ_MainMenu> instance;

  Scenes NextScene = Scenes::LevelSelection;
  engine::Handle<engine::GameObject> storePanel;
  engine::Handle<engine::GameObject> settingPanel;
  engine::Handle<engine::GameObject> rewardPanel;
  engine::Handle<engine::GameObject> ExitDialogue;
  engine::Handle<engine::Text> coinsText;
  bool isLiveMainMenu = true;
  std::vector<engine::Handle<engine::GameObject>> LiveMainMenuObjects;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitializeUI();
  void checkCoins();
  void PlayBtn();
  void soundOn();
  void soundOff();
  void selectControl(int control);
  void ShowRateUs();
  void MoreGamesBtn();
  void Exit();
  void ResetSaveData();
  void ShowStore();
  void CloseStore();
  void ShowSetting();
  void CloseSetting();
  void ShowReward();
  void CloseReward();
  // The exit question is authored in the scene; these show and hide it.
  void ShowExit();
  void CloseExit();
  void yesGetCoin();
  void CoinsPurchase(int coins);
  void RemoveAds();
  void UnlockEverything();

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<QZ_MainMenu>& f);

 private:
  // One completion for every free-coins request, made on the first.
  static const std::function<void()>& freeCoinsReward();
};
