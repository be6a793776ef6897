/*
 * Each setter goes through store(), which changes one field of the current SaveData record and
 * writes the whole record out; the level and coin setters then refresh the display attached for
 * that value. A single handler stays registered in _instance, set by Awake() or by Instance() when
 * none is live. Waking also reloads the record, so the handler has to wake before its callers
 * change anything they want to keep.
 */
#include "persistence/GameDataHandler.h"

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"

engine::Handle<GameDataHandler> GameDataHandler::_instance;

SavedValueDisplay& GameDataHandler::levelDisplay() {
  static SavedValueDisplay d;
  return d;
}

SavedValueDisplay& GameDataHandler::coinsDisplay() {
  static SavedValueDisplay d;
  return d;
}

GameDataHandler& GameDataHandler::Instance() {
  if (!_instance) {
    engine::GameObject& g = engine::GameObject::Create("GameObject");
    GameDataHandler& handler = g.AddComponent<GameDataHandler>();  // wakes here: registers and reloads
    _instance = &handler;
    engine::GameObject::DontDestroyOnLoad(g);
    g.setName("GameDataHandler");
  }
  return *_instance;
}

void GameDataHandler::Awake() {
  // For a handler made by Instance() the handle is still empty here, so it registers itself during
  // AddComponent.
  if (!_instance) {
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
  } else if (_instance.get() != this) {
    engine::GameObject::Destroy(&gameObject());
  }
  // Also runs for a duplicate that has just been marked for destruction. Load() swaps in another
  // record: unsaved changes are gone, and a SaveData reference taken earlier must not be used
  // afterwards.
  SaveData::Load();
}

template <class T>
void GameDataHandler::store(T SaveData::*field, T value) {
  SaveData& record = SaveData::Instance();
  record.*field = std::move(value);
  record.Save();
}

void GameDataHandler::SaveFirstTime(bool v) { store(&SaveData::FirstTime, v); }
void GameDataHandler::SaveIsRated(bool v) { store(&SaveData::isRated, v); }
void GameDataHandler::SaveRemoveAds(bool v) { store(&SaveData::RemoveAds, v); }
void GameDataHandler::SaveUnlockCars(bool v) { store(&SaveData::UnlockCars, v); }
void GameDataHandler::SaveUnlockLevels(bool v) { store(&SaveData::UnlockLevels, v); }
void GameDataHandler::SaveUnlockEverything(bool v) { store(&SaveData::UnlockEverything, v); }
void GameDataHandler::SaveIsSoundOn(bool v) { store(&SaveData::IsSoundOn, v); }
void GameDataHandler::SaveCars(PlayerCarList cars) { store(&SaveData::Cars, std::move(cars)); }

void GameDataHandler::SaveLevel(int level) {
  store(&SaveData::Level, level);
  // Comes after store(), so a refresh that reads the record finds the new level.
  LoadLevel();
}

void GameDataHandler::SaveCoins(int coins) {
  store(&SaveData::Coins, coins);
  LoadCoins();
}

// --- authored fields ---------------------------------------------------------

void GameDataHandler::describeFields(engine::Fields<GameDataHandler>&) {}
