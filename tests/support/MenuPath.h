#pragma once
// The buttons a newcomer presses from the main menu into level 1 with the
// free car, and the scene each one leads to (within so many seconds).
namespace gametest {

struct MenuStep {
  const char* button;
  const char* next;
  float seconds;
};

inline constexpr MenuStep kMenuToLevelOne[] = {
    {"Canvas/PlayButton", "LevelSelection", 1.0f},
    {"Canvas/LevelsPanel/1", "PlayerSelection", 5.0f},
    {"Canvas/PlayButton", "Gameplay", 6.0f},
};

}  // namespace gametest
