#pragma once
// The language a desktop launch asks for: --lang, else the system locale.
// The test build's channel is "none", which would make every desktop launch
// Chinese; the advisory scene applies this after its own write of "lang", as
// the language button would, so the channel rule itself stays as it is.
#include <optional>
#include <string>

struct LaunchLanguage {
  // Unset on a launch that asks for nothing (phones, tests).
  static std::optional<std::string>& chosen();
  // LC_ALL, then LC_MESSAGES, then LANG: the first one set and not empty
  // decides; a value starting with "zh" gives "zh", anything else "en".
  static std::string fromLocale(const char* lcAll, const char* lcMessages, const char* lang);
  static std::string fromEnvironment();
};
