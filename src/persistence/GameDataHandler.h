#pragma once
// The save facade: one setter and one getter per field of the save record.
// Every setter changes the current record and saves it at once. One handler is
// registered at a time and survives scene loads; every handler that wakes
// reloads the record from the store, which is how the stored progress comes
// back after the splash's fresh start.
#include "persistence/SaveData.h"
#include "persistence/SavedValueDisplay.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

class GameDataHandler : public engine::Component {
 public:
  // The registered handler; creates one (named "GameDataHandler") when none is live.
  static GameDataHandler& Instance();
  static bool hasInstance() { return bool(_instance); }

  // Level selection and the main menu attach their refreshes here.
  static SavedValueDisplay& levelDisplay();
  static SavedValueDisplay& coinsDisplay();

  void Awake() override;

  void SaveFirstTime(bool firstTime);
  bool LoadFirstTime() const { return SaveData::Instance().FirstTime; }
  void SaveIsRated(bool isRated);
  bool LoadIsRated() const { return SaveData::Instance().isRated; }
  void SaveRemoveAds(bool removeAds);
  bool LoadRemoveAds() const { return SaveData::Instance().RemoveAds; }
  void SaveUnlockCars(bool unlockCars);
  bool LoadUnlockCars() const { return SaveData::Instance().UnlockCars; }
  void SaveUnlockLevels(bool unlockLevels);
  bool LoadUnlockLevels() const { return SaveData::Instance().UnlockLevels; }
  void SaveUnlockEverything(bool unlockEverything);
  bool LoadUnlockEverything() const { return SaveData::Instance().UnlockEverything; }
  void SaveLevel(int level);
  void LoadLevel() const { levelDisplay().refresh(); }  // a refresh, not a getter
  void SaveCoins(int coins);
  void LoadCoins() const { coinsDisplay().refresh(); }  // a refresh, not a getter
  void SaveIsSoundOn(bool isSoundOn);
  bool LoadIsSoundOn() const { return SaveData::Instance().IsSoundOn; }
  void SaveCars(PlayerCarList cars);
  PlayerCarList LoadCars() const { return SaveData::Instance().Cars; }

  static void describeFields(engine::Fields<GameDataHandler>& f);

 private:
  template <class T>
  void store(T SaveData::*field, T value);

  static engine::Handle<GameDataHandler> _instance;
};
