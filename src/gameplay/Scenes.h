/*
 * Ties each scene value to its name: sceneName walks the EnumNames table and returns the text of
 * the matching row.
 */
#pragma once
// The game's scenes. A scene is always loaded by the name of its value.
#include <string>

#include "platform/data/FieldCodecFwd.h"

enum class Scenes : int { SplashScreen = 0, MainMenu = 1, LevelSelection = 2, PlayerSelection = 3, Gameplay = 4 };

// A new enumerator needs its own row here, or sceneName finds no name for it.
template <>
struct engine::EnumNames<Scenes> {
  static constexpr std::pair<Scenes, const char*> values[] = {{Scenes::SplashScreen, "SplashScreen"},
                                                              {Scenes::MainMenu, "MainMenu"},
                                                              {Scenes::LevelSelection, "LevelSelection"},
                                                              {Scenes::PlayerSelection, "PlayerSelection"},
                                                              {Scenes::Gameplay, "Gameplay"}};
};

inline std::string sceneName(Scenes scene) {
  for (auto& [value, name] : engine::EnumNames<Scenes>::values)
    if (value == scene) return name;
  // A value without a row comes back as its number: Scenes(7) gives "7".
  return std::to_string(int(scene));
}
