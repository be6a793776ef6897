// The reward panels as a player sees them over a screen: both languages draw,
// and at every supported window size the shown panel fits the screen.
#include <gtest/gtest.h>

#include "host/HostSettings.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "platform/render/FramebufferCapture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "rewards/RewardController.h"
#include "support/AssetRoots.h"
#include "support/GameWorld.h"
#include "support/ScreenFit.h"

using gametest::GameWorld;

namespace {

constexpr const char* kDoublePanel = "RewardController/RewardCanvas_Landscape/DoubleRewardPanel";

class RewardPanelPicture : public ::testing::Test {
 protected:
  // Ends the world here, while roots_ still supplies the fixture's assets.
  void TearDown() override { g_.reset(); }
  // The double-reward panel popped in, in `language`.
  void show(const char* language, const char* panel = "DoubleRewardPanel") {
    // The old world goes first; assigning straight over it would build the second world while the
    // first is still alive.
    g_.reset();
    g_ = std::make_unique<GameWorld>(engine::PrefEntries{{"lang", engine::PrefValue(std::string(language))}});
    // The controller offers panels only with rewards on and test mode off. Both are set before the
    // scene loads, so they are in place when its controller starts.
    HostSettings::overrides().testMode = false;
    HostSettings::overrides().rewards = true;
    ASSERT_TRUE(g_->world.loadSceneNow("RewardScene"));
    g_->world.frame(GameWorld::kFrame);
    // Without this the close button would stay hidden for its first three seconds and be missing
    // from the picture.
    RewardController::Instance->isDelayShows = false;
    RewardController::Instance->ChangeThePanelState(2, panel);
    // Gives the pop-in time to run before the fit or the picture is judged.
    g_->step(0.5f);
  }

  gametest::ScopedAssetRoots roots_{{CARPARK_FIXTURE_DIR "/rewards"}};
  std::unique_ptr<GameWorld> g_;
};

}  // namespace

TEST_F(RewardPanelPicture, BothPanelsFitEverySupportedWindowInBothLanguages) {
  for (const char* language : {"zh", "en"}) {
    for (const char* panel : {"VideoRewardPanel", "DoubleRewardPanel"}) {
      show(language, panel);
      ASSERT_TRUE(g_->object(std::string("RewardController/RewardCanvas_Landscape/") + panel).activeSelf());
      gametest::expectFitsEverySupportedWindow(g_->world, std::string(language) + " " + panel);
    }
  }
}

TEST_F(RewardPanelPicture, BothLanguagesDrawOverADimmedScreen) {
  auto backend = std::make_unique<engine::SdlBackend>();
  engine::BackendOptions options;
  options.width = 1280;
  options.height = 720;
  options.vsync = false;
  if (!backend->init(options)) GTEST_SKIP() << "no display to open a window on";
  // Matches the window and the captured image, so a widget's screen rectangle maps one to one onto
  // pixels.
  engine::Screen::setSize(1280, 720);
  std::vector<std::uint8_t> shots[2];
  int i = 0;
  for (const char* language : {"zh", "en"}) {
    SCOPED_TRACE(language);
    show(language);
    // Asked for in each pass, because show() has just replaced the world and the new one needs its
    // own renderer.
    g_->world.system<engine::Renderer>();
    backend->pumpEvents();
    g_->world.frame(GameWorld::kFrame);
    // Read before present(), since a swapped back buffer need not keep its contents.
    engine::CapturedImage image = engine::captureFramebuffer(1280, 720);
    backend->present();
    ASSERT_FALSE(image.empty());
    engine::writePng(std::string(CARPARK_BINARY_DIR) + "/ui-shots/reward_panel_" + language + ".png", image);
    auto px = [&](int x, int yFromTop) {
      // Pixels are packed with red in the top byte and alpha in the lowest: 0x20A040FF gives (32,
      // 160, 64), and the alpha is dropped.
      std::uint32_t v = image.at(x, yFromTop);
      return glm::ivec3(int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255));
    };
    // The corner is the dimmed backdrop over the clear colour: dark in every channel.
    glm::ivec3 corner = px(10, 10);
    EXPECT_LT(corner.r + corner.g + corner.b, 150) << corner.r << "," << corner.g << "," << corner.b;
    // The double-reward button is green: green well above red and blue.
    auto rect = *g_->world.system<engine::UiSystem>().screenRect(g_->object(std::string(kDoublePanel) + "/DoubleBtn"));
    // The rectangle counts y from the bottom, while px counts from the top: a button at y 200 with
    // height 80 is sampled in row 720 - 240 = 480. Twelve pixels in from the left edge stays clear
    // of the centred text.
    glm::ivec3 green = px(int(rect.x + 12), 720 - int(rect.y + rect.height / 2));
    EXPECT_GT(green.g, green.r + 30) << green.r << "," << green.g << "," << green.b;
    EXPECT_GT(green.g, green.b + 30) << green.r << "," << green.g << "," << green.b;
    shots[i++] = image.rgba;
  }
  int differing = 0;
  // Four bytes make a pixel and only red is compared, which is enough to tell text from what lies
  // behind it.
  for (size_t p = 0; p + 3 < shots[0].size(); p += 4)
    if (std::abs(int(shots[0][p]) - int(shots[1][p])) > 60) ++differing;
  // 800 of 921,600 pixels is under a thousandth of the screen, because only the strokes of the
  // texts change.
  EXPECT_GT(differing, 800) << "the Chinese and English texts differ on screen";
}
