// Missing files in a real window: a picture, a sound, the font, a prefab and a
// scene of the scene list. Each gives its one clear message; what can stand in
// does (a plain rectangle, silence, no text), and what cannot (a scene that
// needs a missing prefab, a listed scene without its file) is refused while
// the scene already shown stays on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/GameRegistration.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"
#include "platform/render/FramebufferCapture.h"
#include "platform/ui/FontLibrary.h"
#include "platform/render/WindowFixture.h"

namespace fs = std::filesystem;

namespace {

using rendertest::kWidth;
using rendertest::kHeight;

// A full-screen red picture and a text over it; `extra` adds objects.
std::string scene(const std::string& sprite, const std::string& extra = "", const std::string& caption = "停车 Park") {
  return R"({"objects": [)" + extra + R"(
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
       {"name": "Picture", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                          {"type": "Image", "sprite": ")" + sprite + R"(", "color": [1, 0, 0, 1]}]},
       {"name": "Caption", "components": [{"type": "RectTransform", "sizeDelta": [300, 60]},
                                          {"type": "Text", "text": ")" + caption + R"(", "fontSize": 40, "color": [1, 1, 1, 1]}]}
     ]}]})";
}

class MissingAssetsWindowTest : public rendertest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    engine::Screen::setSize(kWidth, kHeight);
    root_ = fs::path(CARPARK_BINARY_DIR) / "missing-assets";
    fs::remove_all(root_);
    fs::create_directories(root_ / "scenes");
    write("scenes/index.json", R"({"scenes": ["Shown", "Case", "Gone"]})");
    write("scenes/Shown.json", scene("Missing/picture"));
    // The real assets stay reachable behind the fixtures: prefabs, generated sounds.
    engine::Resources::setAssetRoots({root_.string(), CARPARK_ASSET_DIR, CARPARK_GENERATED_DIR});
    registerGameComponents();
    world_ = std::make_unique<engine::World>();
    world_->setSceneSource(std::make_unique<engine::JsonSceneSource>());
  }
  void TearDown() override {
    WindowTest::TearDown();
    engine::Resources::setAssetRoots({CARPARK_ASSET_DIR, CARPARK_GENERATED_DIR});
    engine::FontLibrary::instance().useFaces(engine::findCjkFont(false), engine::findCjkFont(true));
  }

 public:
  void write(const std::string& relative, const std::string& text) { std::ofstream(root_ / relative) << text; }

 protected:
  engine::CapturedImage frame() { return renderFrame(); }
  // The corner is picture only; the middle has the caption over it when text is drawn.
  static bool redAt(const engine::CapturedImage& image, int x, int y) {
    std::uint32_t p = image.at(x, y);
    return (p & 0xff) > 200 && ((p >> 8) & 0xff) < 40 && ((p >> 16) & 0xff) < 40;
  }
  // White strokes of the caption over the red (anti-aliased edges count once light enough).
  static int whitePixels(const engine::CapturedImage& image) {
    int n = 0;
    for (int y = 60; y < 120; ++y)
      for (int x = 10; x < 310; ++x) n += ((image.at(x, y) >> 8) & 0xff) > 180 && ((image.at(x, y) >> 16) & 0xff) > 180;
    return n;
  }

  fs::path root_;
};

}  // namespace

TEST_F(MissingAssetsWindowTest, EachMissingFileHasItsMessageAndTheGameGoesOn) {
  struct Case {
    const char* what;
    std::function<void(MissingAssetsWindowTest&)> arrange;
    const char* scene;  // loaded from the shown scene by the game, as a button would
    std::string message;
    bool textDrawn;
  };
  const Case cases[] = {
      {"picture", [](auto& t) { t.write("scenes/Case.json", scene("Missing/another-picture")); }, "Case",
       "Picture 'Missing/another-picture' is missing; a plain rectangle stands in", true},
      {"sound", [](auto& t) {
         t.write("scenes/Case.json", scene("Missing/picture", R"({"name": "Music", "components": [{"type": "AudioSource", "clip": "Missing/sound", "playOnAwake": true}]},)"));
       }, "Case", "Sound 'Missing/sound' was not found", true},
      {"prefab", [](auto& t) {
         t.write("scenes/Case.json", scene("Missing/picture", R"({"name": "Cone", "prefab": "Missing/Cone"},)"));
       }, "Case", "field 'prefab': unknown prefab 'Missing/Cone'", true},
      {"scene of the scene list", [](auto&) {}, "Gone", "Scene file scenes/Gone.json is missing from the assets", true},
      {"font", [](auto& t) {
         engine::FontLibrary::instance().useFaces(engine::FontFace{"/nonexistent/carpark.ttf"}, std::nullopt);
         t.write("scenes/Case.json", scene("Missing/picture", "", "No font"));  // a text not drawn before
       }, "Case", "The font '/nonexistent/carpark.ttf' cannot be opened", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(world_->loadSceneNow("Shown"));
    frame();
    c.arrange(*this);
    engine::LogCapture log;
    engine::SceneManager::LoadScene(c.scene);
    frame();  // the switch, or its refusal, at the end of this frame
    auto image = frame();
    ASSERT_FALSE(image.empty());
    int said = 0;
    for (const auto& line : log.lines()) said += line.text.find(c.message) != std::string::npos;
    EXPECT_EQ(said, 1) << "one message: " << c.message;
    EXPECT_TRUE(redAt(image, 5, 5)) << "the picture (or its stand-in) is on screen";
    if (c.textDrawn) EXPECT_GT(whitePixels(image), 20) << "the caption is drawn";
    else EXPECT_EQ(whitePixels(image), 0) << "no font: no text, and nothing else breaks";
    engine::FontLibrary::instance().useFaces(engine::findCjkFont(false), engine::findCjkFont(true));
  }
}
