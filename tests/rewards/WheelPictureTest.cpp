// The wheel in the real main menu in a real window (skipped without a
// display), as a newcomer meets it: the turning badge in its corner, the wheel
// opened over the menu with its coloured slices, pointer and button, a spin
// clicked on screen that turns the disc and credits the coins, and the
// cooldown shown afterwards. Colours are checked channel by channel.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "gameplay/GameManager.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Screen.h"
#include "platform/render/FramebufferCapture.h"
#include "platform/render/Renderer.h"
#include "platform/rewards_clock/TimedRewards.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "rewards/RotatingSpin.h"
#include "rewards/WheelTestSupport.h"
#include "support/GameWorld.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb at(const engine::CapturedImage& image, int x, int yFromBottom) {
  std::uint32_t p = image.at(x, image.height - 1 - yFromBottom);
  return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
}

// Shares of a widget's on-screen rectangle in the slice colours.
struct Colours {
  float red = 0, blue = 0, green = 0, gold = 0;
  float warm = 0;  // red well above blue: gold coins and the brown chest alike
};
Colours coloursIn(const engine::CapturedImage& image, const engine::Rect& r) {
  Colours c;
  int n = 0;
  for (int y = int(r.y); y < int(r.y + r.height); y += 2)
    for (int x = int(r.x); x < int(r.x + r.width); x += 2) {
      Rgb p = at(image, x, y);
      ++n;
      c.red += p.r > 170 && p.g < 130 && p.b < 130;
      c.blue += p.b > 170 && p.r < 120 && p.g < p.b;
      c.green += p.g > 150 && p.r < p.g - 40 && p.b < p.g - 40;
      c.gold += p.r > 200 && p.g > 150 && p.b < 140;
      c.warm += p.r > 100 && p.r > p.b + 60;
    }
  c.red /= float(n), c.blue /= float(n), c.green /= float(n), c.gold /= float(n), c.warm /= float(n);
  return c;
}

int differing(const engine::CapturedImage& a, const engine::CapturedImage& b, const engine::Rect& r) {
  int n = 0;
  for (int y = int(r.y); y < int(r.y + r.height); ++y)
    for (int x = int(r.x); x < int(r.x + r.width); ++x) n += a.at(x, a.height - 1 - y) != b.at(x, b.height - 1 - y);
  return n;
}

using wheeltest::kPanel;
using wheeltest::kWheel;

TEST(WheelPicture, ANewcomerSpinsTheWheelFromTheMainMenuAndSeesCoinsAndTheCooldown) {
  engine::SdlBackend backend;
  engine::BackendOptions options;
  options.vsync = false;
  if (!backend.init(options)) GTEST_SKIP() << "no display to open a window on";
  const std::string shots = std::string(CARPARK_BINARY_DIR) + "/wheel_shots";
  std::filesystem::create_directories(shots);
  gametest::GameWorld g;
  g.world.system<engine::Renderer>();
  GameManager::Instance().Initialized = true;
  ASSERT_TRUE(g.world.loadSceneNow("MainMenu"));
  auto render = [&] {
    backend.pumpEvents();
    g.world.frame(gametest::GameWorld::kFrame);
    auto image = engine::captureFramebuffer(engine::Screen::width(), engine::Screen::height());
    backend.present();
    return image;
  };
  auto& ui = g.world.system<engine::UiSystem>();
  auto rect = [&](const std::string& path) {
    auto r = ui.screenRect(g.object(path));
    if (!r) throw std::runtime_error(path + " is not on screen");
    return *r;
  };
  for (int i = 0; i < 3; ++i) render();

  // The badge: a small wheel of red, blue, green and gold slices in its corner.
  engine::CapturedImage menu = render();
  engine::writePng(shots + "/menu.png", menu);
  Colours badge = coloursIn(menu, rect(kWheel + "/Badge/MiniDisc"));
  for (float share : {badge.red, badge.blue, badge.green, badge.gold}) EXPECT_GT(share, 0.05f);
  engine::Rect slot = rect(kWheel + "/Badge");
  EXPECT_GT(slot.x, engine::Screen::width() * 0.75f) << "the badge sits in the bottom-right corner";
  EXPECT_LT(slot.y, engine::Screen::height() * 0.25f);

  // Opened: the big wheel over a darkened menu.
  g.clickOnScreen(kWheel + "/Badge");
  engine::CapturedImage open = render();
  engine::writePng(shots + "/wheel.png", open);
  engine::Rect disc = rect(kPanel + "/Disc");
  EXPECT_NEAR(disc.x + disc.width / 2, engine::Screen::width() / 2.0f, 2.0f) << "centred on the screen";
  Colours slices = coloursIn(open, disc);
  for (float share : {slices.red, slices.blue, slices.green, slices.gold}) EXPECT_GT(share, 0.08f);
  engine::Rect button = rect(kPanel + "/SpinButton");
  Rgb green = at(open, int(button.x + button.width * 0.1f), int(button.y + button.height / 2));
  EXPECT_TRUE(green.g > 140 && green.r < green.g - 40 && green.b < green.g - 40) << green.r << "," << green.g << "," << green.b;
  // The wheel takes the screen: the menu's widgets and its 3D view stop drawing behind it.
  Rgb corner = at(open, 40, engine::Screen::height() / 2);
  EXPECT_TRUE(corner.r < 10 && corner.g < 10 && corner.b < 10) << corner.r << "," << corner.g << "," << corner.b;
  EXPECT_FALSE(g.object("Canvas/PlayButton").GetComponent<engine::Image>()->enabled());

  // A spin clicked on screen: the disc turns, the prize shows and is credited.
  auto* spin = g.object(kWheel).GetComponent<RotatingSpin>();
  int reported = -1;
  spin->OnSpinCompleted.attach([&](int i) { reported = i; });
  g.clickOnScreen(kPanel + "/SpinButton");
  for (int f = 0; f < 60 * 10 && reported < 0; ++f) render();
  ASSERT_GE(reported, 0) << "the wheel never stopped";
  engine::CapturedImage won = render();
  engine::writePng(shots + "/prize.png", won);
  EXPECT_GT(differing(open, won, disc), int(disc.width * disc.height * 0.2f)) << "the disc has turned";
  int amount = engine::TimedRewards::find(0)->prize(reported)->amount;
  EXPECT_EQ(g.object("Canvas/Coins/CoinsText").GetComponent<engine::Text>()->text, std::to_string(amount));
  EXPECT_TRUE(g.object("Canvas/RewardPanel").activeInHierarchy());
  Colours prize = coloursIn(won, rect("Canvas/RewardPanel/Box/Icon"));
  // The drawn prize is random: coins or the chest, every one of them warm
  // against the panel's cool grey.
  EXPECT_GT(prize.warm, 0.1f) << "the picture of prize " << reported << " is drawn";

  // Collected: the wheel shows its cooldown instead of the button, and so does the badge.
  g.clickOnScreen("Canvas/RewardPanel/Box/CloseBtn");
  g.step(1.0f);
  engine::CapturedImage cooling = render();
  engine::writePng(shots + "/cooldown.png", cooling);
  EXPECT_FALSE(g.object(kPanel + "/SpinButton").activeInHierarchy());
  std::string label = g.object(kPanel + "/LabelPlate/Label").GetComponent<engine::Text>()->text;
  EXPECT_EQ(label.substr(0, 4), "00:5") << label;
  EXPECT_EQ(g.object(kWheel + "/Badge/LabelPlate/Label").GetComponent<engine::Text>()->text, label);

  // Closed: the menu is back, its 3D view and coin count drawn again.
  g.clickOnScreen(kPanel + "/CloseBtn");
  engine::CapturedImage back = render();
  engine::writePng(shots + "/menu-after.png", back);
  EXPECT_TRUE(g.object("Canvas/PlayButton").GetComponent<engine::Image>()->enabled());
  EXPECT_GT(differing(back, open, rect("Canvas/Coins")), int(rect("Canvas/Coins").width * rect("Canvas/Coins").height * 0.3f));
  Rgb view = at(back, 40, engine::Screen::height() / 2);
  EXPECT_GT(view.r + view.g + view.b, 60) << "the 3D view draws again";
}

}  // namespace
