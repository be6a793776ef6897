#pragma once
// The start of a session in a menu scene that was entered first (a launch
// with --scene, a test). The splash makes a fresh record current, which is
// harmless there because the menu's facade reloads the stored one before
// anything saves. These scenes save straight away, so a fresh record here
// would overwrite the player's progress: they keep the stored record instead.
#include "gameplay/GameManager.h"
#include "persistence/SaveData.h"

inline void startSessionKeepingProgress() {
  GameManager& session = GameManager::Instance();
  if (session.Initialized) return;
  SaveData::Instance();  // loads the stored record when none is current
  session.Initialized = true;
}
