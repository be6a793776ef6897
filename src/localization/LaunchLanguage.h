#pragma once
// The language a desktop launch asks for: --lang, else the language the
// player chose with the language button at an earlier launch, else the system
// locale. The test build's channel is "none", which would make every desktop
// launch Chinese; the advisory scene applies this after its own write of
// "lang", as the language button would, so the channel rule itself stays as it is.
#include <optional>
#include <string>

struct LaunchLanguage {
  // Beside "lang", which the advisory scene rewrites at every launch: the
  // language the player picked, kept until they pick again.
  static constexpr const char* kChoiceKey = "lang.chosen";

  // Unset on a launch that asks for nothing (phones, tests).
  static std::optional<std::string>& chosen();
  // This launch's language: `flag` (--lang), else the stored choice, else the locale.
  static std::string forLaunch(const std::optional<std::string>& flag);
  // The language the player picked at an earlier launch, if any.
  static std::optional<std::string> playersChoice();
  // What the advisory scene applies over the channel's language: this
  // launch's ask, else (a launch that asks for nothing) the player's choice.
  static std::optional<std::string> overChannel();
  // Keeps a language the player picked for every later launch.
  static void rememberChoice(const std::string& language);
  // LC_ALL, then LC_MESSAGES, then LANG: the first one set and not empty
  // decides; a value starting with "zh" gives "zh", anything else "en".
  static std::string fromLocale(const char* lcAll, const char* lcMessages, const char* lang);
  static std::string fromEnvironment();
};
