#pragma once
// The one record of progress that outlives the application: coins, the
// highest open level, which cars are open, a few flags and the sound switch.
// Exactly one record is current; every scene reads and changes it through
// SaveData::Instance(). It reaches the preference store only through Save(),
// as compact JSON under the key "SaveData", and comes back only through Load().
#include <memory>
#include <string>
#include <vector>

#include "platform/data/FieldsFwd.h"

struct PlayerCar {
  bool unlocked = false;

  PlayerCar() = default;
  explicit PlayerCar(bool unlock) : unlocked(unlock) {}

  static void describeFields(engine::Fields<PlayerCar>& f);
};

// Shared, not copied: a snapshot of the record and the record itself see the
// same car entries.
using PlayerCarList = std::shared_ptr<std::vector<PlayerCar>>;

class SaveData {
 public:
  static constexpr const char* kStoreKey = "SaveData";
  // Where an unreadable stored text is kept so that a fresh start loses nothing.
  static constexpr const char* kUnreadableKey = "SaveData.unreadable";

  bool FirstTime = true;
  bool isRated = false;
  bool RemoveAds = false;
  bool UnlockCars = false;
  bool UnlockLevels = false;
  bool UnlockEverything = false;
  int Level = 1;
  int Coins = 0;
  PlayerCarList Cars;  // none until car selection builds it
  bool IsSoundOn = true;
  std::string hashOfSaveData;  // carried through the stored text only; empty when unset

  SaveData() = default;
  SaveData(bool firsttime, bool israted, bool ads, bool unlockCar, bool unlockLevel, bool unlockEverything,
           int levels, int coins, PlayerCarList playCars, bool isSoundOn);

  // The current record; loads the stored one (or a fresh one) on first use.
  static SaveData& Instance();
  static void setInstance(std::shared_ptr<SaveData> record);
  static std::shared_ptr<SaveData> currentShared();
  // Makes a fresh record current without reading the store (a new session).
  static SaveData& installFresh();
  // Drops the current record so the next Instance() loads again (tests).
  static void clearInstance();

  // `balance` + `amount`, held at 0 and at the largest coin count instead of wrapping.
  static int addedCoins(int balance, int amount);
  void addCoins(int amount) { Coins = addedCoins(Coins, amount); }

  // Replaces the car list with `totalCars` entries; entry i is open when unlock[i].
  void InitializeCars(int totalCars, const std::vector<bool>& unlock);

  std::string toStoredText() const;
  void Save() const;
  // Installs the stored record, or a fresh one when none is stored.
  static void Load();

  static void describeFields(engine::Fields<SaveData>& f);
};
