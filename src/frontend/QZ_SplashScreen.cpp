/*
 * Prepares the session and the sound, then leaves for the next scene from a coroutine once the
 * wait is over.
 */
#include "frontend/QZ_SplashScreen.h"

#include "gameplay/GameManager.h"
#include "persistence/SaveData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"

void QZ_SplashScreen::Start() {
  engine::Time::setTimeScale(1.0f);
  // Comes before the sound line below, because a new session replaces the record whose IsSoundOn
  // is read there. A session already initialized keeps its record.
  if (!GameManager::Instance().Initialized) InitializeGame();
  StartCoroutine(StartGame());
  engine::AudioListener::setPause(!SaveData::Instance().IsSoundOn);
}

void QZ_SplashScreen::InitializeGame() {
  // The stored record is not read here: the main menu's save facade brings it back.
  SaveData::installFresh();
  GameManager::Instance().Initialized = true;
}

engine::Routine QZ_SplashScreen::StartGame() {
  co_await engine::WaitForSeconds(WaitTime);
  engine::SceneManager::LoadScene(sceneName(NextScene));
}

// --- authored fields ---------------------------------------------------------

void QZ_SplashScreen::describeFields(engine::Fields<QZ_SplashScreen>& f) {
  f.add("NextScene", &QZ_SplashScreen::NextScene).add("WaitTime", &QZ_SplashScreen::WaitTime);
}
