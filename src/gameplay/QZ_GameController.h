#pragma once
// The level controller of the gameplay scene. It sets up the level that the
// session names (the level object, the chosen car at its spawn point, the
// first objective, the clock), runs the clock and the star meter, decides
// after each reported objective or loss whether the level goes on, is won or
// is lost, runs the end-of-level sequence and offers the panel buttons.
//
// Set-up, controls and the objective chain: QZ_GameController.cpp.
// Clock and star meter: QZ_GameControllerClock.cpp.
// Outcome, rewards and navigation: QZ_GameControllerOutcome.cpp.
#include <string>
#include <vector>

#include "gameplay/LevelCheckTarget.h"
#include "gameplay/LevelData.h"
#include "gameplay/Scenes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Time.h"
#include "platform/data/FieldsFwd.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Widgets.h"

class Constant;

class QZ_GameController : public engine::Component, public LevelCheckTarget {
 public:
  static engine::Handle<QZ_GameController> instance;

  // --- authored ---
  Scenes PreviousScene = Scenes::MainMenu;
  Scenes NextScene = Scenes::Gameplay;
  Game_Dialogues Game_Elements;
  engine::Handle<engine::GameObject> carController;
  SFX_Objects SFX_Elements;
  int PlayableLevels = 10;
  std::vector<Level_Data> Levels;
  bool ReasonBased = false;
  std::vector<GameOver> States;
  engine::Handle<engine::Image> starSlider;
  engine::Handle<engine::Image> completedSlider;
  std::vector<int> LevelBonus;
  engine::Handle<engine::Text> LevelBonusText;
  engine::Handle<engine::Text> TimeBonusText;
  engine::Handle<engine::Text> totalCoins;
  float GameWinDelay = 1.0f;
  float GameLooseDelay = 1.0f;
  std::vector<engine::Handle<engine::GameObject>> playableCars;
  engine::Handle<engine::GameObject> carCamera;
  std::vector<engine::SpritePtr> playableSteerings;  // 0 sedan, 1 sports, 2 muscle
  engine::Handle<engine::GameObject> playerSteering;
  engine::Handle<engine::Image> parkingimage;
  engine::Handle<engine::GameObject> fadeimage;
  int ObjectivesLeft = 0;

  // --- working ---
  bool toggle = false;
  engine::Handle<engine::GameObject> FX_AudioSource;
  int minutes = 0;
  int seconds = 0;
  std::string time;
  int reward = 0;
  float TimePerct = 0;
  int currentLevel = 1;
  int FinishCount = 0;
  bool isTimerEnabled = false;
  bool TimerPaused = false;
  float LevelTime = 0;
  float OriginalTime = 0;
  int tempTimeBonus = 0;

  // --- lifecycle ---
  void Awake() override;
  void Start() override;
  void Update() override;

  // --- set-up and controls ---
  void setControls();
  void changeControls();
  void Init();
  void InitializeGame();
  void SpecifyCurrentLevel();
  void InitializeLevel();
  void InitializeAudio(const std::string& name);
  void ActivateLevel();
  void LevelSpecificDecisions();
  void ActivateFinishPoint();
  void ShowInstruction();
  void initializeCar();
  void Fade();
  void fadeof();

  // --- clock and star meter ---
  void GameTimer();
  void updateStarTimer();

  // --- outcome, rewards, navigation ---
  void OnLevelCheck(int reasonIndex) override;
  void setTimerPaused(bool paused) override { TimerPaused = paused; }
  bool levelDecided() const override { return decided_; }
  engine::Routine OnLevelStatus();
  void GiveRewards();
  void CalculateRewardAmount(int index);
  void UpdateLevel();
  void levelFail();
  void reviveMe();
  void getDoubleCoins();
  void showCoinSum(int levelBonus, int timeBonus, int total);
  void PauseGame();
  void ResumeGame();
  void RetryLevel();
  void NextLevel();
  void MainMenu();
  void EnableAudio();
  void DisableAudio();
  // Every loss passes reason 0; with ReasonBased on, the loss panel's "Cause"
  // text says what ended the attempt instead (gameplay/aids/LossCause).
  void SetGameOverReason(int) {}
  // The continue and double-coins buttons: a rewarded video first, then the
  // operation, and the offer is taken off the screen.
  void offerRevive();
  void offerDoubleCoins();

  // The record of the level being played; null when the scene has no levels.
  Level_Data* level();
  engine::GameObject* chosenCar() const;

  const engine::InvokeTable* invokeTable() const override;

  static void describeFields(engine::Fields<QZ_GameController>& f);

 private:
  Constant* bridge() const;
  void afterRewardedVideo(void (*reward)(QZ_GameController&));
  int chosenCarIndex() const;
  engine::RoutineId levelStatusRoutine_;
  // Game time when the level was loaded: a win's time is counted from here.
  float loadedAt_ = engine::Time::time();
  bool decided_ = false;  // won or lost, from the check that decided it until a revive
};
