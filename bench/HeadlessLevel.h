// A level of the gameplay scene loaded headless for a benchmark: the game's
// components registered once, an in-memory preference store and a fresh
// record, the level and the first car chosen, and the first `settleSeconds`
// of frames run so that the level is set up and the car handed over.
#pragma once

#include <memory>

#include "app/GameRegistration.h"
#include "gameplay/GameManager.h"
#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace benchsupport {

inline constexpr float kFrame = 1.0f / 60;

struct HeadlessLevel {
  engine::World world;
  HeadlessLevel(int number, float settleSeconds) {
    static bool registered = false;
    if (!registered) registerGameComponents();
    registered = true;
    engine::Log::setEchoToStderr(false);
    engine::PlayerPrefs::open(std::make_unique<engine::MemoryPrefStore>());
    GameManager::resetSession();
    GameManager::Instance().Initialized = true;
    GameManager::Instance().choose({number, 0});
    SaveData::installFresh();
    world.setSceneSource(std::make_unique<engine::JsonSceneSource>());
    world.loadSceneNow("Gameplay");
    world.runSeconds(settleSeconds, kFrame);
  }
  ~HeadlessLevel() {
    engine::PlayerPrefs::close();
    SaveData::clearInstance();
    GameManager::resetSession();
  }
};

}  // namespace benchsupport
