// The advisory screen in a real window, in both languages: the texts draw,
// the colours come out in the right channels, and at every window size the
// game supports nothing of the advisory lies off screen or outgrows its box.
#include <gtest/gtest.h>

#include "host/HostSettings.h"
#include "localization/LaunchLanguage.h"
#include "localization/LocalizationText.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Screen.h"
#include "platform/render/FramebufferCapture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/GameWorld.h"
#include "support/ScreenFit.h"

using gametest::GameWorld;

namespace {

struct Rgb {
  int r, g, b;
};

// `p` in pixels with the origin bottom left, as the UI lays out.
Rgb pixel(const engine::CapturedImage& image, glm::vec2 p) {
  std::uint32_t v = image.at(int(p.x), image.height - 1 - int(p.y));
  return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255)};
}

// Pixels of `r` that differ clearly between two frames.
int changedPixels(const engine::CapturedImage& a, const engine::CapturedImage& b, const engine::Rect& r) {
  int n = 0;
  for (int y = int(r.y); y < int(r.y + r.height); ++y)
    for (int x = int(r.x); x < int(r.x + r.width); ++x) {
      Rgb p = pixel(a, {x, y}), q = pixel(b, {x, y});
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 90) ++n;
    }
  return n;
}

// The oppo channel shows the advisory; the language is the one asked for.
std::unique_ptr<GameWorld> advisory(const char* language) {
  auto g = std::make_unique<GameWorld>();
  HostSettings::overrides().testMode = false;
  HostSettings::overrides().channel = "oppo";
  LaunchLanguage::chosen() = language;
  if (!g->world.loadSceneNow("health")) return nullptr;
  return g;
}

}  // namespace

TEST(HealthPicture, TheAdvisoryFitsEverySupportedWindowInBothLanguages) {
  for (const char* language : {"zh", "en"}) {
    auto g = advisory(language);
    ASSERT_TRUE(g);
    g->world.frame(GameWorld::kFrame);
    ASSERT_TRUE(g->object("Canvas/Advisory").activeSelf());
    gametest::expectFitsEverySupportedWindow(g->world, language);
  }
}

TEST(HealthPicture, ChineseAndEnglishTextsDrawInTheirColours) {
  auto backend = std::make_unique<engine::SdlBackend>();
  engine::BackendOptions options;
  options.width = 1280;
  options.height = 720;
  options.vsync = false;
  if (!backend->init(options)) GTEST_SKIP() << "no display to open a window on";
  engine::Screen::setSize(1280, 720);

  engine::CapturedImage shots[2];
  int i = 0;
  for (const char* language : {"zh", "en"}) {
    SCOPED_TRACE(language);
    auto g = advisory(language);
    ASSERT_TRUE(g);
    g->world.system<engine::Renderer>();
    auto frame = [&] {
      backend->pumpEvents();
      g->world.frame(GameWorld::kFrame);
      auto image = engine::captureFramebuffer(1280, 720);
      backend->present();
      return image;
    };
    frame();
    engine::CapturedImage with = frame();
    ASSERT_FALSE(with.empty());
    engine::writePng(std::string(CARPARK_BINARY_DIR) + "/ui-shots/health_" + language + ".png", with);

    auto& ui = g->world.system<engine::UiSystem>();
    auto rectOf = [&](const char* path) { return *ui.screenRect(g->object(path)); };
    engine::Rect title = rectOf("Canvas/Advisory/Box/Title"), body = rectOf("Canvas/Advisory/Box/Body");
    engine::Rect rule = rectOf("Canvas/Advisory/Box/Rule");

    // Blank the two texts and draw again: what changes is the drawn text.
    for (const char* path : {"Canvas/Advisory/Box/Title", "Canvas/Advisory/Box/Body"}) {
      g->object(path).GetComponent<LocalizationText>()->setEnabled(false);
      g->object(path).GetComponent<engine::Text>()->text = "";
    }
    engine::CapturedImage without = frame();
    EXPECT_GT(changedPixels(with, without, title), 300) << "the title draws";
    EXPECT_GT(changedPixels(with, without, body), 1500) << "the advice draws";
    // The text is white on the dark panel: bright in every channel.
    int bright = 0;
    for (int y = int(title.y); y < int(title.y + title.height); ++y)
      for (int x = int(title.x); x < int(title.x + title.width); ++x) {
        Rgb p = pixel(with, {x, y});
        if (p.r > 200 && p.g > 200 && p.b > 200) ++bright;
      }
    EXPECT_GT(bright, 100);
    // The rule under the title is blue, not red.
    Rgb line = pixel(with, {rule.x + rule.width / 2, rule.y + rule.height / 2});
    EXPECT_GT(line.b, line.r + 50) << line.r << "," << line.g << "," << line.b;
    EXPECT_GT(line.b, line.g + 20) << line.r << "," << line.g << "," << line.b;
    shots[i++] = std::move(with);
  }
  engine::Rect whole{0, 0, 1280, 720};
  EXPECT_GT(changedPixels(shots[0], shots[1], whole), 1000) << "Chinese and English look different";
}
