// The boost in a real window: flames burst from the exhausts of the player's
// car while it is held, and are gone soon after it is let go.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowFixture.h"
#include "platform/vehicle/CarController.h"
#include "support/GameWorld.h"

namespace {

struct Rgb {
  int r, g, b;
  int sum() const { return r + g + b; }
};

// Screen points count y upward from the bottom while the rows of the picture run down from the
// top, so y is flipped: y 0 reads the last row. The packed pixel holds red in its highest byte,
// and the lowest byte is not used.
Rgb pixelAt(const engine::CapturedImage& image, glm::vec3 screen) {
  std::uint32_t p = image.at(int(screen.x), image.height - 1 - int(screen.y));
  return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
}

class NitroPicture : public rendertest::WindowTest {};

TEST_F(NitroPicture, FlamesShowBehindTheExhaustsWhileTheBoostIsHeld) {
  gametest::GameWorld g;
  g.world.system<engine::Renderer>();
  g.startLevel(1, 0);
  g.step(0.7f);
  auto* car = g.car().GetComponent<engine::CarController>();
  car->StartEngine();
  car->setInput({.throttle = 1});
  g.step(1.0f);
  // Runs one more frame before reading the framebuffer, so the picture shows the input and
  // particles as they are now; the world therefore moves on by a frame with each call.
  auto picture = [&] {
    backend_->pumpEvents();
    g.world.frame(gametest::GameWorld::kFrame);
    return engine::captureFramebuffer(engine::Screen::width(), engine::Screen::height());
  };
  // Just behind the left exhaust, where its flame starts.
  auto flameSpot = [&] {
    // Worked out anew at each call, because the car drives on between pictures and the spot has to
    // be projected from where the car stands in that frame.
    engine::Transform& t = g.car().transform();
    return engine::Camera::main()->WorldToScreenPoint(t.TransformPoint({-0.48f, 0.34f, 2.75f}));
  };
  engine::CapturedImage plain = picture();
  Rgb before = pixelAt(plain, flameSpot());

  car->setInput({.throttle = 1, .boost = true});
  g.step(0.5f);
  engine::CapturedImage boosting = picture();
  if (const char* dir = std::getenv("CARPARK_SHOT_DIR")) backend_->saveScreenshot(std::string(dir) + "/nitro.png");
  Rgb flame = pixelAt(boosting, flameSpot());
  // The sum runs from 0 to 765, so a spot that read 300 before must now read above 420, more than
  // a small change of the road behind it would give.
  EXPECT_GT(flame.sum(), before.sum() + 120) << before.r << "," << before.g << "," << before.b << " -> " << flame.r
                                             << "," << flame.g << "," << flame.b;
  EXPECT_GT(flame.b, 150) << "a hot blue-white core";

  // Leaving boost out of the input lets it go while the throttle stays held, so only the boost
  // differs from the picture before.
  car->setInput({.throttle = 1});
  g.step(0.5f);
  Rgb after = pixelAt(picture(), flameSpot());
  EXPECT_LT(after.sum(), flame.sum() - 120) << after.r << "," << after.g << "," << after.b;
}

}  // namespace
