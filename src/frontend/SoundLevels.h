#pragma once
// The player's volumes: master, music and effects, 0 to 100 each (100 until
// the player changes them), kept in the preference store and applied at
// once to the listener's gains. The menu's music switch still silences
// everything when off.
#include <optional>
#include <string>

class SoundLevels {
 public:
  enum class Which { Master, Music, Effects };

  static int get(Which which);
  // Clamped to 0..100, stored (flushed at once: a setting the player chose
  // survives a crash) and applied.
  static void set(Which which, int level);
  // The stored levels to the listener.
  static void apply();
  // The master volume's share, 0..1, for the music switch to apply when on.
  static float masterShare();
  // "master", "music", "effects".
  static std::optional<Which> named(const std::string& name);
  static const char* prefKey(Which which);
};
