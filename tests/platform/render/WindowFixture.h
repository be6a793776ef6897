#pragma once
// A real SDL window with a GL context for the render tests. Skips the test
// when no display can be opened (no X server); everything else is a failure.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/FramebufferCapture.h"

namespace rendertest {

constexpr int kWidth = 320, kHeight = 180;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { openWindow(kWidth, kHeight); }
  // For a test that needs a bigger picture: call it from its own SetUp.
  void openWindow(int width, int height) {
    backend_ = std::make_unique<engine::SdlBackend>();
    engine::BackendOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    if (!backend_->init(options)) {
      backend_.reset();
      GTEST_SKIP() << "no display to open a window on";
    }
    expectTheAskedForDriver();
  }
  // CI runs the windowed tests on more than one Mesa driver; make sure the
  // one asked for is the one that draws, or a second run proves nothing.
  static void expectTheAskedForDriver() {
    const char* asked = std::getenv("GALLIUM_DRIVER");
    if (!asked || !*asked) return;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(std::string(renderer).find(asked), std::string::npos) << renderer << " is not " << asked;
  }
  void TearDown() override {
    world_.reset();
    backend_.reset();
  }
  engine::World& world() {
    if (!world_) world_ = std::make_unique<engine::World>();
    return *world_;
  }
  // One frame drawn and read back before it is presented.
  engine::CapturedImage renderFrame() {
    backend_->pumpEvents();
    world().frame(1.0f / 60.0f);
    auto image = engine::captureFramebuffer(engine::Screen::width(), engine::Screen::height());
    backend_->present();
    return image;
  }

  std::unique_ptr<engine::SdlBackend> backend_;
  std::unique_ptr<engine::World> world_;
};

// Opens a small window with an OpenGL ES 3.0 context, as phones have. False
// where there is none: the test is then skipped, or failed where CI sets
// CARPARK_REQUIRE_GLES (there Mesa must give one, and a skip would hide it).
inline bool openGlesWindow(engine::SdlBackend& backend) {
  engine::BackendOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.vsync = false;
  if (backend.init(options)) return true;
  if (std::getenv("CARPARK_REQUIRE_GLES")) ADD_FAILURE() << "no OpenGL ES 3.0 context, though CARPARK_REQUIRE_GLES is set";
  else [] { GTEST_SKIP() << "no display, or no OpenGL ES 3.0 there"; }();
  return false;
}

}  // namespace rendertest
