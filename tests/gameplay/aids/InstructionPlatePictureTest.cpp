// In a real window: the instruction's see-through plate is drawn, and never
// over the objective. With the next bay where the plate first stands (top
// left in the top view) the plate moves, and the bay's pixels are the same
// with the plate shown as with it hidden.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/CameraViews.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/aids/InstructionPlate.h"
#include "gameplay/aids/ObjectiveOnScreen.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowFixture.h"
#include "platform/ui/UiSystem.h"
#include "support/GameWorld.h"

namespace {

class InstructionPlatePicture : public rendertest::WindowTest {
 protected:
  void SetUp() override { openWindow(640, 360); }
  // A frame that moves nothing (no time passes), so two pictures differ only by what was hidden.
  engine::CapturedImage draw(gametest::GameWorld& g) {
    backend_->pumpEvents();
    g.world.frame(0.0f);
    engine::CapturedImage image = engine::captureFramebuffer(engine::Screen::width(), engine::Screen::height());
    backend_->present();
    return image;
  }
};

int channelGap(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift : {24, 16, 8}) most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return most;
}

TEST_F(InstructionPlatePicture, ThePlateMovesOffTheBayAndLeavesItsPixelsAlone) {
  // On to the last bay (left of the road at z -75) with the car on the road
  // short of it, far enough that the view looks past it: from some of these
  // places the bay shows top left, where the plate first stands.
  struct Place {
    CameraView view;
    float x, z;
  };
  const Place places[] = {{CameraView::High, 3, -47}, {CameraView::High, 3, -60}, {CameraView::Chase, 3, -60},
                          {CameraView::High, 3, -64}, {CameraView::Chase, 3, -64}, {CameraView::High, 3, -55}};
  bool moved = false;
  for (const Place& place : places) {
    gametest::GameWorld g({{CameraViews::kPrefKey, engine::PrefValue(int(place.view))}});
    g.startLevel(1, 0);
    g.step(0.7f);
    while (g.controller().FinishCount < 3) g.controller().ActivateFinishPoint();
    engine::GameObject* bay = objective_on_screen::currentZone();
    ASSERT_NE(bay, nullptr);
    glm::vec3 at{place.x, g.car().transform().position().y, place.z};
    g.car().transform().setPositionAndRotation(at, glm::quat(1, 0, 0, 0));
    g.body().setVelocity(glm::vec3(0.0f));
    g.holdStill(2.5f);

    auto& plate = *g.object("Canvas/HUD/InstructionPlate").GetComponent<InstructionPlate>();
    auto seen = objective_on_screen::screenBounds(*engine::Camera::main(), objective_on_screen::corners(*bay));
    ASSERT_TRUE(seen);
    auto& ui = g.world.system<engine::UiSystem>();
    glm::vec2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
    float scale = ui.lastLayout().nodes()[size_t(ui.lastLayout().indexOf(plate.gameObject()))].pixelScale;
    if (!objective_on_screen::overlap(*seen, plate.slotRect(InstructionPlate::Slot::TopLeft, screen, scale))) continue;
    SCOPED_TRACE(std::string(CameraViews::labelKey(place.view)) + " at z " + std::to_string(int(place.z)));
    moved = true;
    EXPECT_NE(plate.slot(), InstructionPlate::Slot::TopLeft);

    g.world.system<engine::Renderer>();
  engine::CapturedImage shown = draw(g);
  ASSERT_FALSE(shown.empty());
  if (const char* keep = std::getenv("CARPARK_KEEP_PICTURE")) engine::writePng(keep, shown);
  // The plate is drawn: its middle is darker than the same place without it.
  auto plateRect = ui.screenRect(plate.gameObject());
  ASSERT_TRUE(plateRect);
  g.object("Canvas/HUD/InstructionPlate").SetActive(false);
  g.object("Canvas/HUD/InstructionText").SetActive(false);
  engine::CapturedImage bare = draw(g);
  auto pixel = [](const engine::CapturedImage& image, float x, float y) {
    return image.at(std::clamp(int(x), 0, image.width - 1), std::clamp(image.height - 1 - int(y), 0, image.height - 1));
  };
  EXPECT_GT(channelGap(pixel(shown, plateRect->x + plateRect->width * 0.5f, plateRect->y + plateRect->height * 0.2f),
                       pixel(bare, plateRect->x + plateRect->width * 0.5f, plateRect->y + plateRect->height * 0.2f)),
            20)
      << "no plate drawn";
  int worst = 0;
  for (float fx = 0.05f; fx < 1.0f; fx += 0.1f)
    for (float fy = 0.05f; fy < 1.0f; fy += 0.1f) {
      float x = seen->x + seen->width * fx, y = seen->y + seen->height * fy;
      if (x < 0 || y < 0 || x >= screen.x || y >= screen.y) continue;
      worst = std::max(worst, channelGap(pixel(shown, x, y), pixel(bare, x, y)));
    }
  EXPECT_LE(worst, 6) << "the plate draws over the bay";
    break;
  }
  EXPECT_TRUE(moved) << "the bay never showed where the plate first stands: nothing was shown";
}

}  // namespace
