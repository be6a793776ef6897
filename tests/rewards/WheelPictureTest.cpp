// The wheel in a real window (skipped without a display): the disc with its
// slices and prizes, the pointer and the offer, then turned by a spin.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Screen.h"
#include "platform/render/FramebufferCapture.h"
#include "platform/render/Renderer.h"
#include "rewards/WheelTestSupport.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb pixel(const engine::CapturedImage& image, int x, int yFromTop) {
  std::uint32_t p = image.at(x, yFromTop);
  return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
}

class WheelPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = std::make_unique<engine::SdlBackend>();
    engine::BackendOptions options;
    options.vsync = false;
    if (!backend_->init(options)) {
      backend_.reset();
      GTEST_SKIP() << "no display to open a window on";
    }
  }
  void TearDown() override {
    wheel_.reset();
    backend_.reset();
  }
  engine::CapturedImage shot() {
    backend_->pumpEvents();
    wheel_->world.frame(wheeltest::kFrame);
    auto image = engine::captureFramebuffer(engine::Screen::width(), engine::Screen::height());
    backend_->present();
    return image;
  }
  std::unique_ptr<engine::SdlBackend> backend_;
  std::unique_ptr<wheeltest::WheelWorld> wheel_;
};

TEST_F(WheelPicture, ShowsTheDiscWithItsPrizesAndTheOffer) {
  wheel_ = std::make_unique<wheeltest::WheelWorld>();
  wheel_->world.system<engine::Renderer>();
  wheel_->load("WheelMenu");
  auto image = shot();
  ASSERT_FALSE(image.empty());
  engine::writePng(std::string(CARPARK_BINARY_DIR) + "/wheel-badge.png", image);
  wheel_->click("Canvas/WheelSlot/PrizeWheel/Badge");
  wheel_->frames(2);
  image = shot();
  engine::writePng(std::string(CARPARK_BINARY_DIR) + "/wheel-menu.png", image);
}

}  // namespace
