// The gameplay scene in a real window: the level renders, with the chosen car
// standing on the road where the physics put it, and the clock over it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "gameplay/QZ_GameController.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowFixture.h"
#include "platform/render/gl/ShaderProgram.h"
#include "support/GameWorld.h"

// Every allocation of this test program, counted while a test asks.
namespace {
std::atomic<bool> countingAllocations{false};
std::atomic<long> allocationCount{0};
}  // namespace
// Plain malloc and free underneath, as the library's own would be.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t bytes) {
  if (countingAllocations.load(std::memory_order_relaxed)) allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}
// The library's nothrow new (std::stable_sort's buffer) must come from here
// too, or its memory reaches the free() below from another allocator.
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  if (countingAllocations.load(std::memory_order_relaxed)) allocationCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(bytes ? bytes : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

struct Rgb {
  int r, g, b;
};

Rgb pixelAt(const engine::CapturedImage& image, glm::vec3 screen) {
  std::uint32_t p = image.at(int(screen.x), image.height - 1 - int(screen.y));
  return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
}

class GameplayPicture : public rendertest::WindowTest {};

TEST_F(GameplayPicture, ShowsTheChosenCarOnTheRoadOfLevelOne) {
  gametest::GameWorld g;
  g.world.system<engine::Renderer>();
  g.startLevel(1, 1);  // the sports car: orange paint
  g.step(0.7f);        // the scene hands the car over; the chase camera settles behind it
  backend_->pumpEvents();
  g.world.frame(gametest::GameWorld::kFrame);
  engine::CapturedImage image = engine::captureFramebuffer(engine::Screen::width(), engine::Screen::height());
  ASSERT_FALSE(image.empty());

  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  engine::Transform& car = g.car().transform();
  // The boot lid above the tail lights: orange paint, far warmer than blue.
  Rgb paint = pixelAt(image, cam->WorldToScreenPoint(car.TransformPoint({0, 0.6f, 1.5f})));
  EXPECT_GT(paint.r, paint.b + 40) << paint.r << "," << paint.g << "," << paint.b;
  // The road three metres beside the car: grey asphalt, not grass or sky.
  Rgb road = pixelAt(image, cam->WorldToScreenPoint(car.TransformPoint({2.6f, 0.0f, 0.0f})));
  EXPECT_LT(std::abs(road.r - road.g) + std::abs(road.g - road.b), 36) << road.r << "," << road.g << "," << road.b;
  EXPECT_GT(road.g, 40);
  EXPECT_LT(road.g, 200);
}

// What one frame of the renderer costs once it is warm: its draws, and its
// allocations, which cost a software renderer's main thread time that the
// raster threads wait for. The renderer's own are gone; what is left is the
// UI laying itself out again to draw (its layout and text). The ceilings
// hold today's figures, so a change that adds to them shows.
TEST_F(GameplayPicture, AWarmFrameKeepsToItsDrawsAndAllocations) {
  gametest::GameWorld g;
  engine::Renderer& renderer = g.world.system<engine::Renderer>();
  g.startLevel(1, 1);
  g.step(0.7f);
  for (int i = 0; i < 3; ++i) {
    backend_->pumpEvents();
    g.world.frame(gametest::GameWorld::kFrame);
    backend_->present();
  }
  allocationCount = 0;
  countingAllocations = true;
  renderer.render();
  countingAllocations = false;
  const engine::DrawStats& stats = renderer.lastFrameStats();
  EXPECT_GT(stats.drawCalls, 10) << "the level, its cars and the sky";
  EXPECT_LE(stats.drawCalls, 44);
  // 22 before the HUD's nitro button (its four pictures add four), the
  // camera's motion blur (the effect chain adds one), the camera view button
  // and the hint button (a picture and a label each, two apiece); 43 with
  // the speed dial (a plate and three texts), the instruction's plate and,
  // on a first play of level 1, the lesson prompt (a plate and two texts).
  EXPECT_LE(allocationCount.load(), 43);
}

// A frame that links a shader program stalls on it, and every program holds
// driver memory for as long as it lives. The level's first frame links what
// driving needs (the lit variants in view, the flat shadows, the motion
// blur's passes and the copy of its picture onto the window), so the car
// driving off and through the gate links nothing more; the ceiling holds the
// count a level keeps today.
TEST_F(GameplayPicture, OnlyTheFirstFrameLinksShaderPrograms) {
  gametest::GameWorld g;
  g.world.system<engine::Renderer>();
  const int before = engine::linkedShaderProgramCount();
  g.startLevel(1, 1);  // loads the level and draws its first frame
  const int firstFrame = engine::linkedShaderProgramCount() - before;
  g.step(0.7f);
  g.driveInto(*g.controller().level()->Objectives[0].FinishPoint, 8.0f);
  EXPECT_EQ(engine::linkedShaderProgramCount() - before, firstFrame) << "linked after the first frame";
  EXPECT_GT(firstFrame, 5) << "the scene's, the UI's and the motion blur's";
  EXPECT_LE(firstFrame, 15);
}

}  // namespace
