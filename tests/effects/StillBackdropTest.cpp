// The kept backdrop picture in a real window: a still view is drawn once and
// then shown as the same picture without drawing a surface; anything that
// changes the view brings the live drawing back in that same frame, and
// switching the effect off leaves the scene as it was authored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "effects/StillBackdrop.h"
#include "frontend/Turntable.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowFixture.h"

namespace {

using namespace engine;

class StillBackdropPicture : public rendertest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    world().system<Renderer>();
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().setLocalEulerAngles({-40, 30, 0});
    sun_ = &sun.AddComponent<Light>();
    GameObject& cam = GameObject::Create("Camera");
    camera_ = &cam.AddComponent<Camera>();
    camera_->fog = false;
    still_ = &cam.AddComponent<StillBackdrop>();
    left_ = &box("Left", {-2, 0, -10});
    right_ = &box("Right", {2, 0, -10});
    right_->SetActive(false);
  }
  GameObject& box(const char* name, glm::vec3 at) {
    GameObject& g = GameObject::Create(name);
    g.transform().setPosition(at);
    auto& r = g.AddComponent<MeshRenderer>();
    r.size = glm::vec3(1.5f);
    r.material.color = Color::black();
    r.material.emission = Color::rgb255(255, 0, 0);
    return g;
  }
  // Whether the picture shows the red of a box at this point of the world.
  bool redAt(const CapturedImage& image, glm::vec3 world) const {
    glm::vec3 p = camera_->WorldToScreenPoint(world);
    std::uint32_t c = image.at(int(p.x), image.height - 1 - int(p.y));
    int r = int(c >> 24), g = int((c >> 16) & 255), b = int((c >> 8) & 255);
    return r > 150 && g < 90 && b < 90;
  }
  // Frames until the view is kept (two: one to see it stand, one to keep it).
  CapturedImage settle() {
    CapturedImage image;
    for (int i = 0; i < 3; ++i) image = renderFrame();
    return image;
  }

  Light* sun_ = nullptr;
  Camera* camera_ = nullptr;
  StillBackdrop* still_ = nullptr;
  GameObject* left_ = nullptr;
  GameObject* right_ = nullptr;
};

TEST_F(StillBackdropPicture, AStillViewIsShownAsThePictureDrawnLiveWithoutDrawingASurface) {
  renderFrame();
  CapturedImage live = renderFrame();
  EXPECT_FALSE(still_->showingKeptPicture()) << "drawn live until it has stood a frame";
  EXPECT_GT(world().system<Renderer>().lastFrameStats().drawCalls, 0);
  ASSERT_TRUE(redAt(live, left_->transform().position()));

  CapturedImage kept = renderFrame();
  ASSERT_TRUE(still_->showingKeptPicture());
  EXPECT_EQ(world().system<Renderer>().lastFrameStats().drawCalls, 0) << "no surface drawn for a kept picture";
  ASSERT_EQ(kept.rgba.size(), live.rgba.size());
  int differing = 0;
  for (size_t i = 0; i < kept.rgba.size(); ++i) differing += kept.rgba[i] != live.rgba[i];
  EXPECT_EQ(differing, 0) << "the kept picture is the one drawn live, pixel for pixel";
  kept = renderFrame();
  EXPECT_TRUE(still_->showingKeptPicture());
  EXPECT_TRUE(redAt(kept, left_->transform().position()));
}

TEST_F(StillBackdropPicture, AnyChangeToTheViewIsDrawnLiveInTheFrameItHappens) {
  const glm::vec3 leftAt{-2, 0, -10}, rightAt{2, 0, -10};
  struct Change {
    const char* what;
    std::function<void()> make;
    bool redLeft, redRight;  // where the picture shows a box afterwards
  };
  const Change changes[] = {
      {"a kept surface moves", [&] { left_->transform().setPosition(rightAt); }, false, true},
      {"a kept surface is hidden", [&] { left_->SetActive(false); }, false, false},
      {"a new surface is shown", [&] { right_->SetActive(true); }, true, true},
      {"a kept surface is destroyed", [&] { GameObject::Destroy(left_); }, false, false},
      {"the camera turns", [&] { camera_->transform().setLocalEulerAngles({0, -16, 0}); }, false, false},
      {"the sun turns", [&] { sun_->transform().setLocalEulerAngles({-60, 90, 0}); }, true, false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // SetUp skips when no window opens; going on would draw without one.
    if (IsSkipped()) return;
    settle();
    ASSERT_TRUE(still_->showingKeptPicture());
    c.make();
    CapturedImage after = renderFrame();
    EXPECT_FALSE(still_->showingKeptPicture());
    EXPECT_GT(world().system<Renderer>().lastFrameStats().drawCalls, 0) << "drawn live";
    camera_->transform().setLocalEulerAngles({0, 0, 0});  // sample where the boxes were authored
    EXPECT_EQ(redAt(after, leftAt), c.redLeft);
    EXPECT_EQ(redAt(after, rightAt), c.redRight);
    // It settles again on the changed view.
    settle();
    EXPECT_TRUE(still_->showingKeptPicture());
  }
}

// Pixels along the row through the left box that are neither the plain
// background nor the box's red: a picture drawn smaller and scaled up
// smears each edge of the box over at least one of them.
int smearedAcrossTheLeftBox(const CapturedImage& image, int row) {
  int smeared = 0;
  for (int x = 0; x < image.width / 2; ++x) {
    std::uint32_t c = image.at(x, image.height - 1 - row);
    int r = int(c >> 24), g = int((c >> 16) & 255), b = int((c >> 8) & 255);
    bool background = std::abs(r - 40) + std::abs(g - 100) + std::abs(b - 160) < 12;
    bool box = r > 235 && g < 60 && b < 60;  // its highlight included
    smeared += !background && !box;
  }
  return smeared;
}

TEST_F(StillBackdropPicture, TheBackdropIsDrawnAndKeptAtTheWindowsFullSize) {
  camera_->renderScale = 0.5f;  // as the menus author it
  camera_->clearFlags = CameraClearFlags::SolidColor;
  camera_->backgroundColor = Color::rgb255(40, 100, 160);
  sun_->shadows = LightShadows::None;
  left_->transform().setPosition({-1.93f, 0.11f, -10});  // edges off the half-size picture's pixel grid
  left_->GetComponent<MeshRenderer>()->material.emissionStrength = 4;  // flat red, whatever the light
  const int row = int(camera_->WorldToScreenPoint(left_->transform().position()).y);
  CapturedImage live = renderFrame();
  ASSERT_FALSE(still_->showingKeptPicture());
  EXPECT_LE(smearedAcrossTheLeftBox(live, row), 1) << "drawn live, sharp";
  CapturedImage kept = settle();
  ASSERT_TRUE(still_->showingKeptPicture());
  EXPECT_LE(smearedAcrossTheLeftBox(kept, row), 1) << "kept, as sharp as it was drawn";
}

TEST_F(StillBackdropPicture, ATurningCarIsAlwaysDrawnLive) {
  left_->AddComponent<Turntable>().degreesPerSecond = 30;
  for (int i = 0; i < 6; ++i) {
    renderFrame();
    EXPECT_FALSE(still_->showingKeptPicture()) << "frame " << i;
  }
}

TEST_F(StillBackdropPicture, SwitchedOffItLeavesTheSceneAsAuthored) {
  const auto authoredClear = camera_->clearFlags;
  const auto authoredShadows = sun_->shadows;
  settle();
  ASSERT_TRUE(still_->showingKeptPicture());
  still_->setEnabled(false);
  EXPECT_EQ(camera_->clearFlags, authoredClear);
  EXPECT_EQ(sun_->shadows, authoredShadows);
  EXPECT_TRUE(left_->GetComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(right_->GetComponent<MeshRenderer>()->isActiveAndEnabled()) << "what was hidden stays hidden";
  CapturedImage after = renderFrame();
  EXPECT_TRUE(redAt(after, left_->transform().position()));
}

}  // namespace
