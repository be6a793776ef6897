// The menu scenes in real windows at the four window shapes the game must
// serve (the 1280x720 reference, 800x600, 1920x1080 and portrait 720x1280),
// in Chinese and in English: every widget lies on screen, the labels draw,
// and the buttons keep their colours channel by channel.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/GameManager.h"
#include "localization/LocalizationManager.h"
#include "persistence/SaveData.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Screen.h"
#include "platform/render/FramebufferCapture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/GameWorld.h"

namespace {

struct Rgb {
  int r, g, b;
};
std::ostream& operator<<(std::ostream& os, Rgb c) { return os << c.r << "," << c.g << "," << c.b; }

// A colour the sample must have, channel by channel: a swap of red and blue
// (or any other two) fails it.
struct ColourRule {
  const char* what;
  bool (*holds)(Rgb);
};
const ColourRule kRed{"red", [](Rgb c) { return c.r > 150 && c.g < 120 && c.b < 120; }};
const ColourRule kBlue{"blue", [](Rgb c) { return c.b > 150 && c.r < 120 && c.g < c.b; }};
const ColourRule kGreen{"green", [](Rgb c) { return c.g > 140 && c.r < c.g - 40 && c.b < c.g - 40; }};

struct Sample {
  const char* path;  // a widget; sampled a little in from its left edge, half-way up
  ColourRule rule;
};

struct SceneCase {
  const char* scene;
  std::vector<const char*> labels;  // localized labels that must draw
  std::vector<Sample> samples;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene; }

const SceneCase kScenes[] = {
    {"MainMenu",
     {"Canvas/PlayButton/Label", "Canvas/StoreButton/Label", "Canvas/ExitButton/Label"},
     {{"Canvas/ExitButton", kRed}, {"Canvas/StoreButton", kBlue}, {"Canvas/PlayButton", kGreen}}},
    {"LevelSelection",
     {"Canvas/Title", "Canvas/BackButton/Label", "Canvas/NoLockNextLevelBtn/Label"},
     {{"Canvas/BackButton", kBlue}, {"Canvas/NoLockNextLevelBtn", kGreen}}},
    {"PlayerSelection",
     {"Canvas/InfoText", "Canvas/PlayButton/Label", "Canvas/Stats/SpeedRow/Name"},
     {{"Canvas/BackButton", kBlue}, {"Canvas/PlayButton", kGreen}}},
};

struct WindowSize {
  int width, height;
};
const WindowSize kSizes[] = {{1280, 720}, {800, 600}, {1920, 1080}, {720, 1280}};

Rgb pixel(const engine::CapturedImage& image, glm::vec2 bottomUp) {
  std::uint32_t p = image.at(int(bottomUp.x), image.height - 1 - int(bottomUp.y));
  return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
}

// Pixels that differ between two pictures inside a rectangle (pixels, from the bottom).
int differing(const engine::CapturedImage& a, const engine::CapturedImage& b, const engine::Rect& r) {
  int n = 0;
  for (int y = int(r.y); y < int(r.y + r.height); ++y)
    for (int x = int(r.x); x < int(r.x + r.width); ++x)
      n += a.at(x, a.height - 1 - y) != b.at(x, b.height - 1 - y);
  return n;
}

bool hasChinese(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0xE3) return true;  // lead byte of a three-byte UTF-8 sequence (CJK lies there)
  return false;
}

class MenuPicture : public ::testing::TestWithParam<SceneCase> {};

TEST_P(MenuPicture, LabelsDrawAndNothingLiesOffScreenAtEveryWindowSize) {
  const SceneCase& sc = GetParam();
  const std::string shots = std::string(CARPARK_BINARY_DIR) + "/menu_shots";
  std::filesystem::create_directories(shots);
  for (WindowSize size : kSizes) {
    for (const char* language : {"zh", "en"}) {
      SCOPED_TRACE(std::string(sc.scene) + " " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                   " " + language);
      engine::SdlBackend backend;
      engine::BackendOptions options;
      options.width = size.width;
      options.height = size.height;
      options.vsync = false;
      if (!backend.init(options)) GTEST_SKIP() << "no display to open a window on";
      ASSERT_EQ(engine::Screen::width(), size.width);
      {
        gametest::GameWorld g;
        g.world.system<engine::Renderer>();
        LocalizationManager::GetInstance().setLang(language);
        GameManager::Instance().Initialized = true;
        ASSERT_TRUE(g.world.loadSceneNow(sc.scene));
        auto render = [&] {
          backend.pumpEvents();
          g.world.frame(gametest::GameWorld::kFrame);
          auto image = engine::captureFramebuffer(size.width, size.height);
          backend.present();
          return image;
        };
        for (int i = 0; i < 3; ++i) render();
        engine::CapturedImage full = render();
        ASSERT_FALSE(full.empty());
        engine::writePng(shots + "/" + sc.scene + "_" + std::to_string(size.width) + "x" +
                             std::to_string(size.height) + "_" + language + ".png",
                         full);

        // Every drawn widget lies inside the window.
        auto& ui = g.world.system<engine::UiSystem>();
        for (const engine::UiNode& n : ui.layout().nodes()) {
          if (!n.graphic || !n.graphic->enabled() || !n.object->activeInHierarchy()) continue;
          engine::Rect b = n.screenBounds();
          EXPECT_TRUE(b.x >= -1 && b.y >= -1 && b.x + b.width <= size.width + 1 && b.y + b.height <= size.height + 1)
              << n.object->name() << " lies at " << b.x << "," << b.y << " " << b.width << "x" << b.height;
        }

        for (const Sample& s : sc.samples) {
          auto r = ui.screenRect(g.object(s.path));
          ASSERT_TRUE(r) << s.path;
          Rgb c = pixel(full, {r->x + r->width * 0.1f, r->y + r->height * 0.5f});
          EXPECT_TRUE(s.rule.holds(c)) << s.path << " should be " << s.rule.what << ", is " << c;
        }

        // The labels hold the language's text and draw it: hiding them changes their place on screen.
        std::vector<engine::Rect> places;
        for (const char* path : sc.labels) {
          auto* text = g.object(path).GetComponent<engine::Text>();
          ASSERT_NE(text, nullptr) << path;
          EXPECT_EQ(hasChinese(text->text), std::string(language) == "zh") << path << ": " << text->text;
          auto r = ui.screenRect(g.object(path));
          ASSERT_TRUE(r) << path;
          places.push_back(*r);
          text->setEnabled(false);
        }
        engine::CapturedImage bare = render();
        for (size_t i = 0; i < places.size(); ++i) {
          const engine::Rect& r = places[i];
          EXPECT_GT(differing(full, bare, r), int(r.width * r.height * 0.03f)) << sc.labels[i] << " drew nothing";
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, MenuPicture, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
