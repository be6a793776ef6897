// Every screen of the menus fits each supported window in both languages:
// the scenes as they open, each of their panels opened, and the main menu
// with the channel buttons a store build shows. The texts are measured in
// the font they draw with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/GameManager.h"
#include "host/HostSettings.h"
#include "support/GameWorld.h"
#include "support/ScreenFit.h"

using gametest::GameWorld;

namespace {

struct Screen {
  const char* scene;
  std::vector<const char*> opened;  // panels shown over the scene
  bool storeChannel = false;        // the bridge off test mode: the channel buttons of a store build
};

TEST(MenuFit, EveryMenuScreenFitsEverySupportedWindowInBothLanguages) {
  const Screen screens[] = {
      {"MainMenu", {}},
      {"MainMenu", {}, true},
      {"MainMenu", {"Canvas/StorePanel"}},
      {"MainMenu", {"Canvas/SettingsPanel"}},
      {"MainMenu", {"Canvas/ExitDialogue"}},
      {"LevelSelection", {}},
      {"LevelSelection", {"Canvas/NoLockNextLevelPanel"}},
      {"LevelSelection", {"Canvas/LoadingScreen"}},
      {"PlayerSelection", {}},
      {"PlayerSelection", {"Canvas/LoadingScreen"}},
  };
  for (const Screen& s : screens) {
    for (const char* language : {"zh", "en"}) {
      GameWorld g({{"lang", engine::PrefValue(std::string(language))}});
      if (s.storeChannel) HostSettings::overrides().testMode = false;
      GameManager::Instance().Initialized = true;
      ASSERT_TRUE(g.world.loadSceneNow(s.scene));
      g.world.frame(GameWorld::kFrame);
      for (const char* panel : s.opened) g.object(panel).SetActive(true);
      g.world.frame(GameWorld::kFrame);
      std::string what = std::string(s.scene) + (s.storeChannel ? " (store channel)" : "");
      for (const char* panel : s.opened) what += std::string(" + ") + panel;
      gametest::expectFitsEverySupportedWindow(g.world, what + ", " + language);
    }
  }
}

}  // namespace
