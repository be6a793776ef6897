// Every screen of the menus fits each supported window in both languages:
// the scenes as they open, each of their panels opened, and the main menu
// with the channel buttons a store build shows. The texts are measured in
// the font they draw with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/QZ_PlayerSelection.h"
#include "gameplay/GameManager.h"
#include "persistence/SaveData.h"
#include "platform/ui/Widgets.h"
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

// Buttons this close (window pixels) read as one; a thumb hits both.
constexpr float kMinButtonGap = 6;

// The texts the code writes at run time, at their longest: the wheel's
// label with a countdown of days, the cooldown on a video button, the buy
// question and the not-enough message for the longest car name.
void fillLongestTexts(GameWorld& g) {
  if (QZ_PlayerSelection* cars = QZ_PlayerSelection::instance.get(); cars && g.sceneName() == "PlayerSelection") {
    engine::GameObject &question = g.object("Canvas/BuyQuestion"), &short_ = g.object("Canvas/NotEnoughPanel");
    bool asked = question.activeSelf(), missing = short_.activeSelf();
    for (int coins : {99999, 0}) {
      SaveData::Instance().Coins = coins;
      cars->AskBuy();
    }
    question.SetActive(asked);
    short_.SetActive(missing);
  }
  if (g.sceneName() == "MainMenu")
    for (const char* path : {"Canvas/WheelSlot/PrizeWheel/Badge/LabelPlate/Label", "Canvas/WheelPanel/Wheel/LabelPlate/Label"})
      g.object(path).GetComponent<engine::Text>()->text = "99 days 23:59:59";
  if (g.sceneName() == "MainMenu" && g.object("Canvas/KeysPanel").activeSelf())
    g.object("Canvas/KeysPanel/Box/BrakeRow/Key/Label").GetComponent<engine::Text>()->text = "Backspace / R Ctrl";
}

TEST(MenuFit, EveryMenuScreenFitsEverySupportedWindowInBothLanguages) {
  const Screen screens[] = {
      {"MainMenu", {}},
      {"MainMenu", {}, true},
      {"MainMenu", {"Canvas/StorePanel"}},
      {"MainMenu", {"Canvas/SettingsPanel"}},
      {"MainMenu", {"Canvas/KeysPanel"}},
      {"MainMenu", {"Canvas/KeysPanel", "Canvas/KeysPanel/Box/Prompt"}},
      {"MainMenu", {"Canvas/ExitDialogue"}},
      {"MainMenu", {"Canvas/WheelPanel"}},
      {"MainMenu", {"Canvas/RewardPanel"}},
      {"MainMenu", {"Canvas/OfferWall"}},
      {"LevelSelection", {}},
      {"LevelSelection", {"Canvas/NoLockNextLevelPanel"}},
      {"LevelSelection", {"Canvas/LoadingScreen"}},
      {"PlayerSelection", {}},
      {"PlayerSelection", {"Canvas/LoadingScreen"}},
      {"PlayerSelection", {"Canvas/BuyQuestion"}},
      {"PlayerSelection", {"Canvas/NotEnoughPanel"}},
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
      fillLongestTexts(g);
      std::string what = std::string(s.scene) + (s.storeChannel ? " (store channel)" : "");
      for (const char* panel : s.opened) what += std::string(" + ") + panel;
      what += std::string(", ") + language;
      gametest::expectFitsEverySupportedWindow(g.world, what, {}, gametest::menuWindowSizes());
      for (glm::vec2 size : gametest::menuWindowSizes())
        for (const std::string& p : gametest::buttonGapProblems(g.world, size, kMinButtonGap))
          ADD_FAILURE() << what << " at " << int(size.x) << "x" << int(size.y) << ": " << p;
      if (std::string(language) == "en")
        for (const std::string& t : gametest::chineseTextsOnScreen(g.world)) ADD_FAILURE() << what << ": Chinese on screen: " << t;
    }
  }
}

}  // namespace
