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

// How well a level went: the stars of the star meter at the win (1 to 3; 0
// for a level not won yet) and the fewest seconds a win took (0: none yet).
struct LevelRecord {
  int stars = 0;
  float bestTime = 0;

  // The stars the star meter shows at `fill` (1 at the start, 0.5 when the
  // clock runs out): each third of its range costs a star.
  static int starsForMeter(float fill) { return fill >= 5.0f / 6.0f - 1e-4f ? 3 : fill >= 4.0f / 6.0f - 1e-4f ? 2 : 1; }

  static void describeFields(engine::Fields<LevelRecord>& f);
};

// Shared, not copied: a snapshot of the record and the record itself see the
// same car entries.
using PlayerCarList = std::shared_ptr<std::vector<PlayerCar>>;

class SaveData {
 public:
  static constexpr const char* kStoreKey = "SaveData";
  // Where an unreadable stored text is kept so that a fresh start loses nothing.
  static constexpr const char* kUnreadableKey = "SaveData.unreadable";
  static constexpr int kVersion = 2;

  bool FirstTime = true;
  bool isRated = false;
  bool RemoveAds = false;
  bool UnlockCars = false;
  bool UnlockLevels = false;
  bool UnlockEverything = false;
  int Level = 1;
  // The record's layout: 2 added the level records. A text without it is
  // older and reads as no stars yet.
  int Version = kVersion;
  std::vector<LevelRecord> Levels;  // entry n - 1 for level n; shorter when fewer are won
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

  // Keeps the better of what is stored and this win of `level` (from 1):
  // more stars, and the shorter time. Not saved here.
  void recordWin(int level, int stars, float seconds);
  const LevelRecord* levelRecord(int level) const;
  int totalStars() const;

  std::string toStoredText() const;
  void Save() const;
  // Installs the stored record, or a fresh one when none is stored.
  static void Load();

  static void describeFields(engine::Fields<SaveData>& f);
};
