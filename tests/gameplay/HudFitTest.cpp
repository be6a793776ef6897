// The level's screens in both languages at every supported window size: the
// HUD with each level's instructions, and every panel a level can show. No
// widget may lie off screen and no text may outgrow its box.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/QZ_GameController.h"
#include "gameplay/aids/BayFeedback.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/GameWorld.h"
#include "support/ScreenFit.h"

using gametest::GameWorld;

namespace {

const char* const kPanels[] = {"LevelComplete", "LevelFailed", "continueScreen", "PauseMenu", "GameExit", "LoadingScreen"};

void expectFits(GameWorld& g, const std::string& what) { gametest::expectFitsEverySupportedWindow(g.world, what); }

}  // namespace

TEST(HudFit, EveryInstructionAndPanelFitsTheScreenInBothLanguages) {
  for (const char* language : {"zh", "en"}) {
    for (int level = 1; level <= 12; ++level) {
      SCOPED_TRACE(std::string(language) + " level " + std::to_string(level));
      GameWorld g({{"lang", engine::PrefValue(std::string(language))}});
      g.startLevel(level, 0);
      g.world.frame(GameWorld::kFrame);
      ASSERT_EQ(LocalizationManager::GetInstance().language, language);
      // Each objective's instruction in turn.
      auto& objectives = g.controller().level()->Objectives;
      for (size_t i = 0; i < objectives.size(); ++i) {
        if (i > 0) {
          g.controller().FinishCount = int(i);
          g.controller().ShowInstruction();
          g.world.frame(GameWorld::kFrame);
        }
        expectFits(g, "instruction " + std::to_string(i + 1));
      }
      if (level != 1) continue;  // the panels are the same in every level
      // The parking guidance on the instruction's plate, with its longest line
      // (held up here: the bay's feedback shows it only while the car is partly in).
      g.object("ParkingAids").GetComponent<BayFeedback>()->setEnabled(false);
      engine::GameObject& guidance = g.object("Canvas/HUD/ParkingGuidance");
      guidance.GetComponent<LocalizationText>()->key = "park.turn_round";
      guidance.SetActive(true);
      g.world.frame(GameWorld::kFrame);
      g.world.frame(GameWorld::kFrame);
      expectFits(g, "parking guidance");
      auto& ui = g.world.system<engine::UiSystem>();
      auto line = ui.screenRect(guidance), plate = ui.screenRect(g.object("Canvas/HUD/InstructionPlate"));
      ASSERT_TRUE(line && plate);
      EXPECT_TRUE(line->x >= plate->x && line->y >= plate->y && line->x + line->width <= plate->x + plate->width &&
                  line->y + line->height <= plate->y + plate->height)
          << "the guidance line lies on the instruction's plate";
      guidance.SetActive(false);
      g.object("ParkingAids").GetComponent<BayFeedback>()->setEnabled(true);
      for (const char* panel : kPanels) {
        engine::GameObject& p = g.object(std::string("Canvas/") + panel);
        p.SetActive(true);
        g.world.frame(GameWorld::kFrame);
        expectFits(g, panel);
        p.SetActive(false);
      }
    }
  }
}

TEST(HudFit, TheCheckNamesATextThatOutgrowsItsBoxAndAWidgetOffScreen) {
  GameWorld g({{"lang", engine::PrefValue(std::string("en"))}});
  g.startLevel(1, 0);
  engine::GameObject& instruction = g.object("Canvas/HUD/InstructionText");
  instruction.GetComponent<LocalizationText>()->setEnabled(false);
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "Park in the green bay. ";
  instruction.GetComponent<engine::Text>()->text = longText;
  g.object("Canvas/HUD/PauseButton").GetComponent<engine::RectTransform>()->anchoredPosition += glm::vec2(400, 0);
  auto problems = gametest::screenFitProblems(g.world, {1280, 720});
  auto names = [&](const std::string& what) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(names("Canvas/HUD/InstructionText: \"Park in the green bay.")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(names("Canvas/HUD/PauseButton lies partly off screen")) << ::testing::PrintToString(problems);
}
