#pragma once
// The buttons a newcomer presses from the main menu into level 1 with the
// free car, and the scene each one leads to (within so many seconds); and
// the way to a panel of the settings.
#include <string>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "platform/core/Screen.h"
#include "support/GameWorld.h"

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

// The main menu at 1280x720, and the settings panel's button to one of its
// own panels clicked (true when that panel is then shown).
inline bool openSettingsPanel(GameWorld& g, const std::string& button, const std::string& panel) {
  engine::Screen::setSize(1280, 720);
  GameManager::Instance().Initialized = true;
  if (!g.world.loadSceneNow("MainMenu")) return false;
  g.step(0.2f);
  g.clickOnScreen("Canvas/SettingsButton");
  g.clickOnScreen("Canvas/SettingsPanel/Box/" + button);
  return g.object(panel).activeInHierarchy();
}

// Level 1 won the quick way: the gate, then the right bay and the left bay,
// held three seconds each (the car moved through the physics world, not
// steered). True once the level's end panel is up.
inline bool winLevelOne(GameWorld& g) {
  g.step(0.6f);
  auto& objectives = g.controller().level()->Objectives;
  g.driveInto(*objectives[0].FinishPoint);
  for (int i : {1, 2}) {
    int before = GameManager::Instance().Objectives;
    g.driveInto(*objectives[size_t(i)].FinishPoint);
    g.holdStill(4.0f, [before] { return GameManager::Instance().Objectives < before; });
  }
  return g.runUntil([&] { return g.object("Canvas/LevelComplete").activeInHierarchy(); }, 4.0f);
}

}  // namespace gametest
