// The language a launch shows: a --lang flag, else the player's own earlier
// choice, else the locale (desktop) or the channel (phones), across launches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/HostSettings.h"
#include "localization/LanguageSwitch.h"
#include "localization/LaunchLanguage.h"
#include "localization/LocalizationManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Widgets.h"
#include "support/GameWorld.h"

using gametest::GameWorld;

namespace {

// The locale of a desktop session, for one test's length.
struct Locale {
  explicit Locale(const char* value) {
    if (const char* old = std::getenv("LC_ALL")) saved = old;
    setenv("LC_ALL", value, 1);
  }
  ~Locale() {
    if (saved) setenv("LC_ALL", saved->c_str(), 1);
    else unsetenv("LC_ALL");
  }
  std::optional<std::string> saved;
};

struct Launch {
  bool desktop;                      // main() works out what the launch asks for; a phone asks nothing
  const char* channel;               // nullptr: the bridge's test mode
  const char* choice;                // the player's earlier choice; nullptr: none
  std::optional<std::string> flag;   // --lang
};

// Starts the advisory scene as a launch does and returns the language it leaves.
std::string languageAfter(const Launch& l) {
  engine::PrefEntries entries{{"lang", engine::PrefValue(std::string("zh"))}};
  if (l.choice) entries.emplace_back(LaunchLanguage::kChoiceKey, engine::PrefValue(std::string(l.choice)));
  GameWorld g(std::move(entries));
  if (l.channel) {
    HostSettings::overrides().testMode = false;
    HostSettings::overrides().channel = l.channel;
  }
  if (l.desktop) LaunchLanguage::chosen() = LaunchLanguage::forLaunch(l.flag);
  EXPECT_TRUE(g.world.loadSceneNow("health"));
  g.world.frame(GameWorld::kFrame);
  EXPECT_EQ(engine::PlayerPrefs::GetString("lang"), LocalizationManager::GetInstance().language)
      << "what is stored is what is shown";
  return LocalizationManager::GetInstance().language;
}

}  // namespace

TEST(LaunchLanguage, ThePlayersChoiceWinsOverTheLocaleAndTheChannelAndAFlagOverThat) {
  Locale locale("en_GB.UTF-8");
  struct Case {
    const char* what;
    Launch launch;
    const char* language;
  } cases[] = {
      {"desktop, no choice yet: the locale", {true, nullptr, nullptr, {}}, "en"},
      {"desktop, chose Chinese", {true, nullptr, "zh", {}}, "zh"},
      {"desktop, chose English, --lang zh", {true, nullptr, "en", "zh"}, "zh"},
      {"desktop, a choice that is no language", {true, nullptr, "fr", {}}, "en"},
      {"phone, no choice: the channel", {false, "oppo", nullptr, {}}, "zh"},
      {"phone, chose English", {false, "oppo", "en", {}}, "en"},
      {"overseas phone, chose Chinese", {false, "overseas", "zh", {}}, "zh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(languageAfter(c.launch), c.language);
  }
}

TEST(LaunchLanguage, TheSettingsButtonsChoiceIsTheNextLaunchsLanguageAndItsLabelTellsTheTruth) {
  Locale locale("zh_CN.UTF-8");
  const std::string button = "Canvas/SettingsPanel/Box/LanguageRow/LanguageButton";
  engine::PrefEntries afterFirst;
  {
    GameWorld g;
    LaunchLanguage::chosen() = LaunchLanguage::forLaunch(std::nullopt);
    g.launch();
    ASSERT_TRUE(g.runUntil([&] { return g.sceneName() == "MainMenu"; }, 15.0f));
    g.step(0.5f);
    ASSERT_EQ(LocalizationManager::GetInstance().language, "zh") << "the locale, before any choice";
    g.object("Canvas/SettingsPanel").SetActive(true);  // as the Settings button shows it
    g.click(button);
    ASSERT_EQ(LocalizationManager::GetInstance().language, "en");
    for (const char* key : {"lang", LaunchLanguage::kChoiceKey})
      if (auto v = g.stored(key)) afterFirst.emplace_back(key, engine::PrefValue(*v));
  }
  GameWorld g(afterFirst);
  LaunchLanguage::chosen() = LaunchLanguage::forLaunch(std::nullopt);
  g.launch();
  ASSERT_TRUE(g.runUntil([&] { return g.sceneName() == "MainMenu"; }, 15.0f));
  g.step(0.5f);
  g.object("Canvas/SettingsPanel").SetActive(true);
  g.step(GameWorld::kFrame);
  EXPECT_EQ(LocalizationManager::GetInstance().language, "en") << "the choice outlives the launch";
  EXPECT_EQ(g.object(button + "/Label").GetComponent<engine::Text>()->text, "中文")
      << "the button offers the language not shown";
  g.click(button);
  EXPECT_EQ(LocalizationManager::GetInstance().language, "zh") << "one press goes to the other language";
}
