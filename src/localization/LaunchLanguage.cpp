/*
 * Works out which language a launch should use from an explicit request, the player's remembered
 * pick and the system locale, in that order. The pick lives in the preferences under its own key,
 * and chosen() holds this launch's request in memory for overChannel() to read.
 */
#include "localization/LaunchLanguage.h"

#include <cstdlib>
#include <string_view>

#include "platform/prefs/PlayerPrefs.h"

std::optional<std::string>& LaunchLanguage::chosen() {
  static std::optional<std::string> language;
  return language;
}

std::optional<std::string> LaunchLanguage::playersChoice() {
  std::string stored = engine::PlayerPrefs::GetString(kChoiceKey);
  // Any other stored value counts as no choice, so the caller falls through to its next source.
  if (stored == "zh" || stored == "en") return stored;
  return std::nullopt;
}

std::string LaunchLanguage::forLaunch(const std::optional<std::string>& flag) {
  if (flag) return *flag;
  if (auto choice = playersChoice()) return *choice;
  return fromEnvironment();
}

std::optional<std::string> LaunchLanguage::overChannel() { return chosen() ? chosen() : playersChoice(); }

void LaunchLanguage::rememberChoice(const std::string& language) {
  engine::PlayerPrefs::SetString(kChoiceKey, language);
  engine::PlayerPrefs::Save();
}

std::string LaunchLanguage::fromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* v : {lcAll, lcMessages, lang}) {
    if (!v || !*v) continue;
    // With LC_ALL unset, LC_MESSAGES empty and LANG "zh_CN.UTF-8", the first two are skipped and
    // the result is "zh"; "C" gives "en".
    return std::string_view(v).substr(0, 2) == "zh" ? "zh" : "en";
  }
  return "en";
}

std::string LaunchLanguage::fromEnvironment() {
  return fromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
