// Every screen of the menus fits each supported window in both languages:
// the scenes as they open, each of their panels opened, and the main menu
// with the channel buttons a store build shows. The texts are measured in
// the font they draw with.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frontend/QZ_PlayerSelection.h"
#include "gameplay/GameManager.h"
#include "persistence/SaveData.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiSystem.h"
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

// A menu scene loaded headless in a window of `size`, its camera framed for
// it; the screen size goes back to the reference afterwards.
struct SceneAtSize {
  SceneAtSize(const char* scene, glm::vec2 size) {
    GameManager::Instance().Initialized = true;
    engine::Screen::setSize(int(size.x), int(size.y));
    loaded = g.world.loadSceneNow(scene);
    if (loaded) g.world.frame(GameWorld::kFrame);
    camera = engine::Camera::main();
  }
  ~SceneAtSize() { engine::Screen::setSize(1280, 720); }
  std::optional<engine::Rect> rectOf(const char* path) { return g.world.system<engine::UiSystem>().screenRect(g.object(path)); }

  GameWorld g;
  bool loaded = false;
  engine::Camera* camera = nullptr;  // the scene's menu camera
};

// The car on the turntable stays in view above the stats panel, however wide
// or short the window: at 1200x450 the panel once rose over all but its roof.
TEST(MenuFit, TheCarOnShowStandsAboveTheStatsPanelAtEveryMenuSize) {
  const glm::vec3 carBody{0, 0.75f, 0};  // the turntable's centre at the height of a car's doors
  for (glm::vec2 size : gametest::menuWindowSizes()) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    SceneAtSize at("PlayerSelection", size);
    ASSERT_TRUE(at.loaded && at.camera);
    float carY = at.camera->WorldToScreenPoint(carBody).y;
    auto stats = at.rectOf("Canvas/Stats");
    ASSERT_TRUE(stats);
    EXPECT_GT(carY, stats->y + stats->height) << "the stats panel covers the car's body";
  }
}

// The menu's display car, at its tallest (the van), stays clear of the logo
// above it at every turn of the turntable: each vertex of its body and
// windows is projected as the menu camera sees it.
TEST(MenuFit, TheLogoStaysClearOfTheTallestDisplayCarAtEveryMenuSize) {
  for (glm::vec2 size : gametest::menuWindowSizes()) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    SceneAtSize at("MainMenu", size);
    ASSERT_TRUE(at.loaded && at.camera);
    engine::GameObject& van = at.g.object("Variant_Car_Van");
    van.SetActive(true);
    float highest = 0;
    for (const char* part : {"Paint", "Glass"}) {
      engine::GameObject& piece = at.g.object(std::string("Variant_Car_Van/Visual/Body/") + part);
      const auto* renderer = piece.GetComponent<engine::MeshRenderer>();
      ASSERT_NE(renderer, nullptr) << part;
      const engine::MeshData* mesh = engine::MeshFiles::mesh(engine::MeshFiles::idOf(renderer->mesh));
      ASSERT_NE(mesh, nullptr) << renderer->mesh;
      for (int turn = 0; turn < 360; turn += 15) {
        van.transform().setLocalEulerAngles({0, float(turn), 0});
        glm::mat4 toWorld = piece.transform().localToWorldMatrix();
        for (const engine::Vertex& v : mesh->vertices)
          highest = std::max(highest, at.camera->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(v.position, 1))).y);
      }
    }
    auto logo = at.rectOf("Canvas/Logo");
    ASSERT_TRUE(logo);
    EXPECT_LT(highest, logo->y) << "the van's roof reaches into the logo";
  }
}

}  // namespace
