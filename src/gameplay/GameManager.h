#pragma once
// The session record of one run: the chosen level and car, the preferred
// on-screen control, the open objectives and whether the attempt is lost. It
// outlives every scene and is never stored. Trigger zones and the clock report
// through it to the level controller, found by the tag "GameController".
#include <optional>
#include <string>

class LevelCheckTarget;

// What the player picked for the next level: a level (from 1), a car (from 0),
// or both. Level selection picks the level, car selection the car; the command
// line and a replay pick both.
struct LevelChoice {
  std::optional<int> level = std::nullopt;
  std::optional<int> car = std::nullopt;
};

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

  // The one writer of CurrentLevel and CurrentPlayer: what is not picked stays.
  void choose(const LevelChoice& choice);
  // The level and car the gameplay scene sets up.
  LevelChoice chosen() const { return {CurrentLevel, CurrentPlayer}; }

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
