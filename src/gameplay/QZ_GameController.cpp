/*
 * Prepares one level of the gameplay scene for play and leads the player through its objectives.
 * Start applies the control scheme, then Init settles the level number first, because the level's
 * record, spawn point, objective count and clock are looked up through currentLevel. FinishCount
 * is the state behind the objective chain: ActivateFinishPoint reads it to pick the finish points
 * to switch, and ShowInstruction advances it. GameManager brings in the session's choices and
 * receives the objective count that the level check and the clock test later. Delayed and
 * repeating calls find their methods by name through invokeTable.
 */
#include "gameplay/QZ_GameController.h"

#include <algorithm>

#include "gameplay/GameManager.h"
#include "gameplay/LevelClock.h"
#include "gameplay/ObjectUtil.h"
#include "gameplay/SteeringChoice.h"
#include "gameplay/aids/LossCause.h"
#include "localization/LocalizationText.h"
#include "persistence/SaveData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/vehicle/CarCameraFollow.h"
#include "platform/vehicle/CarController.h"
#include "platform/data/Fields.h"

using engine::GameObject;
using engine::Log;

engine::Handle<QZ_GameController> QZ_GameController::instance;

void QZ_GameController::Awake() { instance = this; }

void QZ_GameController::Start() {
  GameManager::Instance().GameStatus.clear();
  // The end-of-level routine and PauseGame both set the time scale to 0, so a new run has to put
  // it back before anything timed starts.
  engine::Time::setTimeScale(1.0f);
  setControls();
  Init();
}

void QZ_GameController::Update() { updateStarTimer(); }

// --- controls ------------------------------------------------------------------

void QZ_GameController::setControls() {
  GameManager& gm = GameManager::Instance();
  // toggle records the active scheme: true for buttons, false for the wheel. With both flags set
  // the wheel wins; with neither, the mode is left alone and toggle keeps its value.
  if (gm.steeringControl) {
    engine::MobileControls::setMode(engine::MobileControls::kSteeringWheel);
    toggle = false;
  } else if (gm.arrowControl) {
    engine::MobileControls::setMode(engine::MobileControls::kButtons);
    toggle = true;
  }
}

void QZ_GameController::changeControls() {
  GameManager& gm = GameManager::Instance();
  // Both flags are written together, so exactly one is true afterwards and a later setControls
  // picks the same scheme again.
  if (toggle) {
    engine::MobileControls::setMode(engine::MobileControls::kSteeringWheel);
    gm.steeringControl = true;
    gm.arrowControl = false;
    toggle = false;
  } else {
    engine::MobileControls::setMode(engine::MobileControls::kButtons);
    gm.steeringControl = false;
    gm.arrowControl = true;
    toggle = true;
  }
}

// --- set-up ----------------------------------------------------------------------

void QZ_GameController::Init() {
  if (!GameManager::Instance().Initialized) InitializeGame();
  // The order matters. SpecifyCurrentLevel fixes the number the other steps look up,
  // InitializeLevel switches the finish points off before LevelSpecificDecisions switches the
  // first one on, and ActivateLevel fills in LevelTime before the first tick can subtract from it.
  SpecifyCurrentLevel();
  InitializeLevel();
  ActivateLevel();
  LevelSpecificDecisions();
  Level_Data* L = level();
  GameObject* car = chosenCar();
  Log::message("Level " + std::to_string(currentLevel) + " set up: " + std::to_string(GameManager::Instance().Objectives) +
               " objectives, " + (isTimerEnabled ? level_clock::displayText(LevelTime) + " on the clock" : "no clock") +
               (L && L->GiveReward ? ", reward tiers on" : "") + ", car " + (car ? car->name() : "none"));
}

void QZ_GameController::InitializeGame() {
  // A launch straight into a level has passed no menu that would bring the
  // stored record back; a fresh one here would be saved over the player's
  // progress by the first win.
  SaveData::Load();
  GameManager::Instance().Initialized = true;
}

void QZ_GameController::SpecifyCurrentLevel() {
  GameManager& gm = GameManager::Instance();
  gm.isParked = false;
  currentLevel = *gm.chosen().level;
  // A level the scene does not hold would leave nothing to play: play the
  // nearest one that exists and say so.
  int count = int(Levels.size());
  if (count > 0 && (currentLevel < 1 || currentLevel > count)) {
    // With 10 levels, a chosen 14 becomes 10 and a chosen 0 becomes 1. An empty list skips this,
    // and level() then returns null.
    int played = std::clamp(currentLevel, 1, count);
    Log::error("Level " + std::to_string(currentLevel) + " is not in this scene (it has " + std::to_string(count) +
               " levels); level " + std::to_string(played) + " is played instead");
    currentLevel = played;
  }
}

Level_Data* QZ_GameController::level() {
  // Level numbers start at 1 and the vector at 0, so level 3 is Levels[2]. The pointer leads into
  // the vector; do not keep it across a change to Levels.
  if (currentLevel < 1 || currentLevel > int(Levels.size())) return nullptr;
  return &Levels[size_t(currentLevel - 1)];
}

int QZ_GameController::chosenCarIndex() const {
  int i = GameManager::Instance().CurrentPlayer;
  // This test has to come before the clamp, whose upper bound would be -1, below its lower bound,
  // for an empty list. With 4 cars, index 7 becomes 3 and -2 becomes 0, so -1 comes back only when
  // there are no cars.
  if (playableCars.empty()) return -1;
  return std::clamp(i, 0, int(playableCars.size()) - 1);
}

GameObject* QZ_GameController::chosenCar() const {
  int i = chosenCarIndex();
  return i < 0 ? nullptr : playableCars[size_t(i)].get();
}

void QZ_GameController::InitializeLevel() {
  engine::Time::setTimeScale(1.0f);
  loss_cause::clear();  // a new attempt; the last one's cause is not this one's
  setActiveIfSet(Game_Elements.LevelComplete, false);
  setActiveIfSet(Game_Elements.LevelFailed, false);
  setActiveIfSet(Game_Elements.GameExit, false);
  setActiveIfSet(Game_Elements.LoadingScreen, false);
  setActiveIfSet(Game_Elements.PauseMenu, false);

  Level_Data* L = level();
  if (!L) {
    Log::error("No levels have been defined in the inspector !");
  } else {
    if (L->Objectives.empty()) {
      Log::error("No Objectives have been defined in the inspector !");
    } else {
      for (size_t i = 0; i < L->Objectives.size(); ++i) {
        // No finish point may start switched on, whatever the scene holds; ActivateFinishPoint
        // brings them up one at a time.
        setActiveIfSet(L->Objectives[i].FinishPoint, false);
        if (L->Objectives[i].Instruction.empty())
          Log::warning("Please write insctruction for Level->" + std::to_string(GameManager::Instance().CurrentLevel) +
                       " Objective->" + std::to_string(i + 1) + " in the inspector !");
      }
    }
    if (!L->playerCar.empty()) {
      // Just the first spawner entry is used for the player's car; further entries are not looked
      // at.
      ItemSpawner& spawn = L->playerCar.front();
      int index = chosenCarIndex();
      if (index != GameManager::Instance().CurrentPlayer)
        Log::error("Car " + std::to_string(GameManager::Instance().CurrentPlayer) + " is not in this scene (it has " +
                   std::to_string(playableCars.size()) + " cars)" +
                   (index >= 0 ? "; car " + std::to_string(index) + " is driven instead" : std::string()));
      // The session's car replaces whatever Item was authored here. With no playable cars the
      // handle becomes empty and the placement below is skipped.
      spawn.Item = index >= 0 ? playableCars[size_t(index)] : engine::Handle<GameObject>();
      if (GameObject* car = spawn.Item.get()) {
        car->SetActive(true);
        // Without a spawn point the car is still switched on, but stays where the scene has it.
        if (engine::Transform* point = spawn.SpawnPoint.get()) {
          car->transform().setPosition(point->position());
          car->transform().setRotation(point->rotation());
        }
      }
    }
    if (L->GiveReward && L->RewardLevels.empty()) Log::error("No Rewards have been defined in the inspector !");
  }

  InitializeAudio("FX_AudioSource");
  // InitializeAudio returns nothing, so the new source is fetched by name; both strings must stay
  // the same. OnLevelCheck plays the win and loss sounds through this handle.
  FX_AudioSource = GameObject::Find("FX_AudioSource");
}

void QZ_GameController::InitializeAudio(const std::string& name) {
  GameObject* sfx = GameObject::Find("SFXController");
  GameObject& source = GameObject::Create(name);
  if (sfx) {
    source.transform().setPositionAndRotation(sfx->transform().position(), sfx->transform().rotation());
    source.transform().SetParent(&sfx->transform());
  } else {
    Log::error("There is no SFXController in the scene; the level's sounds play from the scene's origin");
  }
  source.AddComponent<engine::AudioSource>().priority = 128;
}

void QZ_GameController::ActivateLevel() {
  for (size_t i = 0; i < Levels.size(); ++i) {
    GameObject* object = Levels[i].LevelObject.get();
    if (!object) continue;
    if (int(i) + 1 == currentLevel) {
      object->SetActive(true);
    } else {
      // Switched off at once so that its zones cannot fire before the removal
      // at the end of the frame.
      object->SetActive(false);
      // Only the scene object goes. Its record stays in Levels, so the positions that level()
      // relies on do not shift.
      GameObject::Destroy(object);
    }
  }
  Level_Data* L = level();
  int count = L ? int(L->Objectives.size()) : 0;
  // GameManager's count is the one that decides the outcome: OnLevelCheck goes on while it is at
  // least 1, and GameTimer only counts down under the same condition. ObjectivesLeft is a copy
  // that each level check refreshes.
  GameManager::Instance().Objectives = count;
  ObjectivesLeft = count;
  float full = L ? float(L->fullTimeSeconds()) : 0.0f;
  // OriginalTime keeps the full time while LevelTime runs down; the star meter is worked out from
  // the two together.
  OriginalTime = full;
  LevelTime = full;
}

void QZ_GameController::LevelSpecificDecisions() {
  Level_Data* L = level();
  if (L && !L->Objectives.empty()) ActivateFinishPoint();
  isTimerEnabled = L && L->isTimeBased;
  setActiveIfSet(Game_Elements.Timer, isTimerEnabled);
  // The first tick comes without delay and already takes a second, so a 90-second level first
  // shows 89 seconds. reviveMe reads isTimerEnabled again to decide whether to restart this tick.
  if (isTimerEnabled) InvokeRepeating("GameTimer", 0.0f, 1.0f);
}

// --- objective chain -----------------------------------------------------------------

void QZ_GameController::ActivateFinishPoint() {
  Level_Data* L = level();
  if (!L || L->Objectives.empty()) return;
  auto& objectives = L->Objectives;
  int count = int(objectives.size());
  // FinishCount is the number of objectives shown so far, so the active one has index FinishCount
  // - 1. With 3 objectives, the first call switches point 0 on and the count becomes 1; the second
  // switches 0 off and 1 on, giving 2; the third switches 1 off and 2 on, giving 3; the fourth
  // lands in the middle branch.
  if (FinishCount == 0) {
    setActiveIfSet(objectives[0].FinishPoint, true);
    ShowInstruction();
  } else if (FinishCount >= count) {
    // All objectives have been shown, so the last point goes off and nothing replaces it. The
    // count no longer moves, and a repeated call does the same again.
    setActiveIfSet(objectives[size_t(count - 1)].FinishPoint, false);
  } else {
    setActiveIfSet(objectives[size_t(FinishCount - 1)].FinishPoint, false);
    setActiveIfSet(objectives[size_t(FinishCount)].FinishPoint, true);
    ShowInstruction();
  }
}

void QZ_GameController::ShowInstruction() {
  Level_Data* L = level();
  if (!L || FinishCount < 0 || FinishCount >= int(L->Objectives.size())) return;
  const std::string& instruction = L->Objectives[size_t(FinishCount)].Instruction;
  // A localized instruction widget takes the instruction as its key (a plain
  // text that is no key shows as written); a plain widget takes the text.
  engine::Text* widget = Game_Elements.InstructionText.get();
  if (auto* localized = widget ? widget->GetComponent<LocalizationText>() : nullptr) {
    localized->key = instruction;
    widget->text = localized->currentText();
  } else {
    setTextIfSet(Game_Elements.InstructionText, instruction);
  }
  // The chain advances here, not in ActivateFinishPoint, and does so even when no text widget is
  // set. An extra call just to show the text again would therefore skip an objective.
  ++FinishCount;
}

// --- the car and the fade cover ---------------------------------------------------------

void QZ_GameController::initializeCar() {
  setActiveIfSet(carController, true);
  setActiveIfSet(carCamera, true);
  GameObject* car = chosenCar();
  if (!car) {
    Log::error("initializeCar: there is no playable car to drive");
    return;
  }
  if (auto* vehicle = car->GetComponent<engine::CarController>()) vehicle->StartEngine();
  else Log::error("initializeCar: car '" + car->name() + "' has no CarController");
  // The chase camera is shared by every car; it watches the one chosen now.
  if (GameObject* camera = carCamera.get())
    if (auto* follow = camera->GetComponent<engine::CarCameraFollow>()) {
      // The target is set before snap so that the camera jumps to this car and not to the one it
      // followed before.
      follow->target = car;
      follow->snap();
    }
  Log::message("The player drives " + car->name());
  // A car name without a matching picture, or an index past the end of playableSteerings, leaves
  // the wheel's present sprite: with 2 sprites, index 2 changes nothing.
  if (auto pick = steeringPictureFor(car->name())) {
    GameObject* wheel = playerSteering.get();
    engine::Image* image = wheel ? wheel->GetComponent<engine::Image>() : nullptr;
    if (image && *pick < int(playableSteerings.size())) image->sprite = playableSteerings[size_t(*pick)];
  }
}

void QZ_GameController::Fade() {
  setActiveIfSet(fadeimage, true);
  // The method is looked up by this string, so it has to match its entry in invokeTable.
  Invoke("fadeof", 2.0f);
}

void QZ_GameController::fadeof() { setActiveIfSet(fadeimage, false); }

const engine::InvokeTable* QZ_GameController::invokeTable() const {
  using C = QZ_GameController;
  // Built once, on the first call, and shared by all controllers; being static, it outlives the
  // returned pointer's use. A renamed method keeps working by name only if the strings given to
  // Invoke, InvokeRepeating and CancelInvoke change along with its entry. Methods that take an int
  // go in the withInt part.
  static const auto table = engine::InvokeTable::of<C>({{"GameTimer", &C::GameTimer},
                                                        {"fadeof", &C::fadeof},
                                                        {"Fade", &C::Fade},
                                                        {"changeControls", &C::changeControls},
                                                        {"initializeCar", &C::initializeCar},
                                                        {"reviveMe", &C::reviveMe},
                                                        {"getDoubleCoins", &C::getDoubleCoins},
                                                        {"offerRevive", &C::offerRevive},
                                                        {"offerDoubleCoins", &C::offerDoubleCoins},
                                                        {"levelFail", &C::levelFail},
                                                        {"PauseGame", &C::PauseGame},
                                                        {"ResumeGame", &C::ResumeGame},
                                                        {"RetryLevel", &C::RetryLevel},
                                                        {"NextLevel", &C::NextLevel},
                                                        {"MainMenu", &C::MainMenu},
                                                        {"EnableAudio", &C::EnableAudio},
                                                        {"DisableAudio", &C::DisableAudio}})
                                .withInt<C>({{"SetGameOverReason", &C::SetGameOverReason}});
  return &table;
}

// --- authored fields ---------------------------------------------------------

void QZ_GameController::describeFields(engine::Fields<QZ_GameController>& f) {
  // Working state such as FinishCount and LevelTime is left out, since set-up and play produce it.
  // ObjectivesLeft is listed, but ActivateLevel overwrites its authored value. The lower bounds
  // keep the two end delays from being negative and PlayableLevels at 1 or more.
  f.add("PreviousScene", &QZ_GameController::PreviousScene)
      .add("NextScene", &QZ_GameController::NextScene)
      .add("Game_Elements", &QZ_GameController::Game_Elements)
      .add("carController", &QZ_GameController::carController)
      .add("SFX_Elements", &QZ_GameController::SFX_Elements)
      .add("PlayableLevels", &QZ_GameController::PlayableLevels, engine::atLeast(1))
      .add("Levels", &QZ_GameController::Levels)
      .add("ReasonBased", &QZ_GameController::ReasonBased)
      .add("States", &QZ_GameController::States)
      .add("starSlider", &QZ_GameController::starSlider)
      .add("completedSlider", &QZ_GameController::completedSlider)
      .add("LevelBonus", &QZ_GameController::LevelBonus)
      .add("LevelBonusText", &QZ_GameController::LevelBonusText)
      .add("TimeBonusText", &QZ_GameController::TimeBonusText)
      .add("totalCoins", &QZ_GameController::totalCoins)
      .add("GameWinDelay", &QZ_GameController::GameWinDelay, engine::atLeast(0.0f))
      .add("GameLooseDelay", &QZ_GameController::GameLooseDelay, engine::atLeast(0.0f))
      .add("playableCars", &QZ_GameController::playableCars)
      .add("carCamera", &QZ_GameController::carCamera)
      .add("playableSteerings", &QZ_GameController::playableSteerings)
      .add("playerSteering", &QZ_GameController::playerSteering)
      .add("parkingimage", &QZ_GameController::parkingimage)
      .add("fadeimage", &QZ_GameController::fadeimage)
      .add("ObjectivesLeft", &QZ_GameController::ObjectivesLeft);
}
