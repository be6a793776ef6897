#include "app/PlayMode.h"

#include "gameplay/GameManager.h"
#include "host/Health.h"
#include "localization/LaunchLanguage.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"

void choosePlayerLevelAndCar(const Options& o) { GameManager::Instance().choose({o.level, o.car}); }

std::string startPlay(const Options& o, engine::World& world) {
  // A launch from the scene list passes the advisory scene first, which
  // stores the language; --scene goes straight to its scene, so it is stored here.
  if (o.scene.empty()) world.setLoadTimeInitializer(&Health::Initialize);
  else engine::PlayerPrefs::SetString("lang", *LaunchLanguage::chosen());
  choosePlayerLevelAndCar(o);
  if (!o.scene.empty()) return o.scene;
  const auto& scenes = world.sceneList();
  return scenes.empty() ? std::string() : scenes.front();
}
