#include "localization/LaunchLanguage.h"

#include <cstdlib>
#include <string_view>

std::optional<std::string>& LaunchLanguage::chosen() {
  static std::optional<std::string> language;
  return language;
}

std::string LaunchLanguage::fromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* v : {lcAll, lcMessages, lang}) {
    if (!v || !*v) continue;
    return std::string_view(v).substr(0, 2) == "zh" ? "zh" : "en";
  }
  return "en";
}

std::string LaunchLanguage::fromEnvironment() {
  return fromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
