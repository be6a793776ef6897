/*
 * Keeps the volume levels in the preferences and turns them into listener gains; set stores first
 * and then calls apply, which reads everything back.
 */
#include "frontend/SoundLevels.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

// Stored levels are found by these keys, so a renamed key falls back to 100.
const char* SoundLevels::prefKey(Which which) {
  switch (which) {
    case Which::Music: return "volume.music";
    case Which::Effects: return "volume.effects";
    default: return "volume.master";
  }
}

std::optional<SoundLevels::Which> SoundLevels::named(const std::string& name) {
  if (name == "master") return Which::Master;
  if (name == "music") return Which::Music;
  if (name == "effects") return Which::Effects;
  return std::nullopt;
}

// Clamped on reading too: a stored 140 counts as 100.
int SoundLevels::get(Which which) { return std::clamp(PlayerPrefs::GetInt(prefKey(which), 100), 0, 100); }

void SoundLevels::set(Which which, int level) {
  PlayerPrefs::SetInt(prefKey(which), std::clamp(level, 0, 100));
  PlayerPrefs::Save();
  apply();
}

float SoundLevels::masterShare() { return float(get(Which::Master)) / 100.0f; }

// The switch zeroes only the master gain; music and effects still get theirs, so 50 gives 0.5.
void SoundLevels::apply() {
  const bool musicSwitchOff = PlayerPrefs::GetInt("music", 1) == 0;
  engine::AudioListener::setVolume(musicSwitchOff ? 0.0f : masterShare());
  engine::AudioListener::setMusicVolume(float(get(Which::Music)) / 100.0f);
  engine::AudioListener::setEffectsVolume(float(get(Which::Effects)) / 100.0f);
}
