#pragma once
// Car selection: pages through the authored cars (name, three stat bars,
// price), buys closed cars with coins and confirms one; the confirmed car's
// position goes into the session and the gameplay scene loads behind a
// loading screen with a progress bar. Which cars are open lives in the save
// record's car list, one entry per authored car, in the same sequence.
#include <memory>
#include <string>
#include <vector>

#include "gameplay/Scenes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class AsyncOperation;
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

struct PlayerAttributes {
  std::string Name;
  std::string Info;
  engine::Handle<engine::GameObject> PlayerObject;
  int Speed = 0;
  int Handling = 0;
  int Acceleration = 0;
  bool Locked = true;
  int CoinsRequired = 0;

  static void describeFields(engine::Fields<PlayerAttributes>& f);
};

struct Selection_Elements {
  engine::Handle<engine::GameObject> LoadingScreen;
  engine::Handle<engine::Slider> FillBar;
  engine::Handle<engine::Image> Speed_Bar;
  engine::Handle<engine::Image> Handling_Bar;
  engine::Handle<engine::Image> Acceleration_Bar;
  engine::Handle<engine::Text> InfoText;
  engine::Handle<engine::Text> Price;
  engine::Handle<engine::GameObject> buyButton;
  engine::Handle<engine::Button> PlayBtn;
  engine::Handle<engine::GameObject> NextBtn;
  engine::Handle<engine::GameObject> PrevBtn;
  // The question before a purchase (price and the coins after) and the
  // message when the coins fall short (how many are missing).
  engine::Handle<engine::GameObject> BuyQuestion;
  engine::Handle<engine::Text> BuyQuestionText;
  engine::Handle<engine::GameObject> NotEnoughPanel;
  engine::Handle<engine::Text> NotEnoughText;

  static void describeFields(engine::Fields<Selection_Elements>& f);
};

class QZ_PlayerSelection : public engine::Component {
 public:
  static engine::Handle<QZ_PlayerSelection> instance;

  Scenes PreviousScene = Scenes::LevelSelection;
  Scenes NextScene = Scenes::Gameplay;
  Selection_Elements Selection_UI;
  engine::Handle<engine::Text> coinsText;
  std::vector<PlayerAttributes> Players;

  void Awake() override;
  void Start() override;
  void Update() override;

  void InitializeCars();
  void InitializeGame();
  void checkCoins();
  void GetPlayerInfo();
  void BuyCar();
  // The buy button: asks first, or says how many coins are missing.
  void AskBuy();
  void ConfirmBuy();
  void CloseBuyQuestion();
  void CloseNotEnough();
  void Previous();
  void Next();
  void PlayLevel();
  engine::Routine LevelStart();
  void BackBtn();
  void UnlockPlayers();

  int currentCar() const { return current; }
  const std::shared_ptr<engine::AsyncOperation>& loadOperation() const { return async; }

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<QZ_PlayerSelection>& f);

 private:
  std::shared_ptr<engine::AsyncOperation> async;
  int current = 0;
};
