#pragma once
// The session record of one run: the chosen level and car, the preferred
// on-screen control, the open objectives and whether the attempt is lost. It
// outlives every scene and is never stored. Trigger zones and the clock report
// through it to the level controller, found by the tag "GameController".
#include <string>

class LevelCheckTarget;

class GameManager {
 public:
  static constexpr const char* kLoose = "Loose";

  bool Initialized = false;
  int CurrentLevel = 1;
  int CurrentPlayer = 1;
  bool isParked = false;
  std::string GameStatus;  // empty (none) or "Loose"
  int Objectives = 0;
  bool steeringControl = false;
  bool arrowControl = true;

  static GameManager& Instance();
  // Starts the record over with its defaults, as a new run would (tests).
  static void resetSession();

  bool isLoose() const { return GameStatus == kLoose; }

  // Relays to the level controller.
  void TaskComplete();
  void GameLoose(int reasonIndex);
  void PauseTimer();
  void ResumeTimer();

  // Plain changes of the current save record, in memory only.
  void UpdateInventory() {}
  void CoinsPurchase(int coins);
  void RemoveAds();
  void UnlockLevels();
  void UnlockCars();
  void UnlockEverything();

 private:
  static LevelCheckTarget* levelController(const char* caller);
};
