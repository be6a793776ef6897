#include "gameplay/GameManager.h"

#include <memory>

#include "gameplay/LevelCheckTarget.h"
#include "persistence/SaveData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
std::unique_ptr<GameManager>& slot() {
  static std::unique_ptr<GameManager> instance;
  return instance;
}
}  // namespace

GameManager& GameManager::Instance() {
  if (!slot()) slot() = std::make_unique<GameManager>();
  return *slot();
}

void GameManager::resetSession() { slot() = std::make_unique<GameManager>(); }

LevelCheckTarget* GameManager::levelController(const char* caller) {
  engine::GameObject* g = engine::GameObject::FindWithTag("GameController");
  LevelCheckTarget* c = nullptr;
  if (g)
    for (auto& component : g->components())
      if ((c = dynamic_cast<LevelCheckTarget*>(component.get()))) break;
  if (!c) engine::Log::error(std::string("GameManager.") + caller + ": no object tagged GameController with a QZ_GameController");
  return c;
}

void GameManager::choose(const LevelChoice& choice) {
  if (choice.level) CurrentLevel = *choice.level;
  if (choice.car) CurrentPlayer = *choice.car;
}

void GameManager::TaskComplete() {
  // A bay that completes after the clock ran out must not turn the loss into
  // a win, nor use up the objective a revive still needs.
  if (isLoose()) {
    engine::Log::warning("An objective reached after the attempt was lost is not counted");
    return;
  }
  if (Objectives > 0) --Objectives;
  engine::Log::message("here");
  if (auto* c = levelController("TaskComplete")) c->OnLevelCheck(0);
}

void GameManager::GameLoose(int reasonIndex) {
  if (isLoose()) {
    engine::Log::warning("Game loose being called multiple times !");
    return;
  }
  LevelCheckTarget* c = levelController("GameLoose");
  // A fail zone touched while the win is being shown does not undo it.
  if (c && c->levelDecided()) {
    engine::Log::warning("Game loose after the level was won is ignored");
    return;
  }
  GameStatus = kLoose;
  if (c) c->OnLevelCheck(reasonIndex);
}

void GameManager::PauseTimer() {
  if (auto* c = levelController("PauseTimer")) c->setTimerPaused(true);
}

void GameManager::ResumeTimer() {
  if (auto* c = levelController("ResumeTimer")) c->setTimerPaused(false);
}

void GameManager::CoinsPurchase(int coins) { SaveData::Instance().addCoins(coins); }

void GameManager::RemoveAds() { SaveData::Instance().RemoveAds = true; }

void GameManager::UnlockLevels() {
  SaveData::Instance().Level = 20;
  SaveData::Instance().UnlockLevels = true;
}

void GameManager::UnlockCars() {
  // Without a car list (car selection has not built it yet) there is nothing
  // to open; the flag still records the purchase so car selection can honour it.
  SaveData& s = SaveData::Instance();
  if (s.Cars)
    for (PlayerCar& car : *s.Cars) car.unlocked = true;
  s.UnlockCars = true;
}

void GameManager::UnlockEverything() {
  RemoveAds();
  UnlockLevels();
  UnlockCars();
  SaveData::Instance().UnlockEverything = true;
}
