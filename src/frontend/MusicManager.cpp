/*
 * Keeps the switch in PlayerPrefs and lets Update carry it to the listener and the markers, so
 * setMusic only has to store the number.
 */
#include "frontend/MusicManager.h"

#include "frontend/SoundLevels.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

void MusicManager::describeFields(engine::Fields<MusicManager>& f) {
  f.add("music_on", &MusicManager::music_on).add("music_off", &MusicManager::music_off);
}

const engine::InvokeTable* MusicManager::invokeTable() const {
  // setMusic takes an int, so it goes in the int list and the plain list stays empty.
  static const auto table = engine::InvokeTable::of<MusicManager>({}).withInt<MusicManager>({{"setMusic", &MusicManager::setMusic}});
  return &table;
}

void MusicManager::Awake() {
  // Seeds the switch as on, but leaves a stored choice alone.
  if (!PlayerPrefs::HasKey("music")) PlayerPrefs::SetInt("music", 1);
}

void MusicManager::setMusic(int num) { PlayerPrefs::SetInt("music", num); }

void MusicManager::Update() {
  const int music = PlayerPrefs::GetInt("music");
  if (music != 0 && music != 1) return;  // no meaning: keep the last state
  const bool on = music == 1;
  // Set every frame, so a changed master level is heard without touching the switch.
  engine::AudioListener::setVolume(on ? SoundLevels::masterShare() : 0.0f);
  if (music_on) music_on->SetActive(on);
  if (music_off) music_off->SetActive(!on);
}
