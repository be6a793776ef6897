#pragma once
// Switches between Chinese and English: the settings panel's language
// button, shown on every channel (the channel-driven one of ButtonMgr shows
// only where the channel wants it; both switch the same way).
#include <string>

#include "platform/core/Component.h"

class LanguageSwitch : public engine::Component {
 public:
  // "en" when "lang" holds "zh", else "zh"; stored under "lang" and applied
  // to the manager, so every localized text follows within a frame.
  static std::string switchLanguage();
  // Stores `language` under "lang" and makes it the current one.
  static void apply(const std::string& language);

  void changeLang() { switchLanguage(); }

  const engine::InvokeTable* invokeTable() const override;
};
