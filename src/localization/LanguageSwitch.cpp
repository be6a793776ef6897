/*
 * Toggles the game between its two languages: the new code goes to the preferences and the manager
 * first, then is remembered as the player's own choice for later launches.
 */
#include "localization/LanguageSwitch.h"

#include "localization/LaunchLanguage.h"
#include "localization/LocalizationManager.h"
#include "platform/prefs/PlayerPrefs.h"

std::string LanguageSwitch::switchLanguage() {
  const std::string stored = engine::PlayerPrefs::GetString("lang");
  // Anything but "zh", including nothing stored, switches to Chinese.
  const std::string next(stored == LocalizationManager::chinese ? LocalizationManager::english
                                                                : LocalizationManager::chinese);
  apply(next);
  // Comes after apply() because it also saves the preferences, "lang" included.
  LaunchLanguage::rememberChoice(next);
  return next;
}

void LanguageSwitch::apply(const std::string& language) {
  engine::PlayerPrefs::SetString("lang", language);
  LocalizationManager::GetInstance().setLang(language);
}

const engine::InvokeTable* LanguageSwitch::invokeTable() const {
  static const auto table = engine::InvokeTable::of<LanguageSwitch>({{"changeLang", &LanguageSwitch::changeLang}});
  return &table;
}
