// The motion blur in a real window: a wall of white stripes on black, ten
// metres ahead. Swept sideways fast, the upright stripes smear across while
// the lying ones keep their edges (the blur runs along the motion); standing,
// the picture is exactly the one without the blur. Steady frames take their
// blur target from the pool without making new ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/WindowFixture.h"
#include "effects/FastMotionBlur.h"

namespace {

using namespace engine;

constexpr float kWall = 10;       // metres ahead
constexpr float kStripe = 0.25f;  // about four pixels wide at 320x180

class MotionBlurPicture : public rendertest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    PlayerPrefs::open(std::make_unique<MemoryPrefStore>());
    FastMotionBlur::registerShader();
    world().system<Renderer>();
    camera_ = &GameObject::Create("Camera");
    auto& cam = camera_->AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::black();
    cam.fog = false;
    blur_ = &camera_->AddComponent<FastMotionBlur>();
    blur_->motionBlurMaterial = std::make_shared<Material>(FastMotionBlur::kShaderName);
    // The depth the shader assumes is the wall's: 1 - depth-buffer value there.
    const float n = cam.nearClipPlane, f = cam.farClipPlane;
    const float ndc = (f + n) / (f - n) - 2 * f * n / ((f - n) * kWall);
    blur_->Distance = 1 - (ndc + 1) / 2;
    // Upright stripes on the left, lying ones on the right.
    // Wide enough that the boxes measured stay on them through the sweep.
    for (int i = 0; i < 14; ++i) stripe({-8 + i * 2 * kStripe, 0, -kWall}, {kStripe, 6, 0.1f});
    for (int i = 0; i < 12; ++i) stripe({5.5f, -3 + i * 2 * kStripe, -kWall}, {9, kStripe, 0.1f});
  }
  void TearDown() override {
    PlayerPrefs::close();
    WindowTest::TearDown();
  }
  void stripe(glm::vec3 at, glm::vec3 size) {
    GameObject& g = GameObject::Create("Stripe");
    g.transform().setPosition(at);
    auto& r = g.AddComponent<MeshRenderer>();
    r.size = size;
    r.castShadows = false;
    r.material.color = Color::black();
    r.material.emission = Color::white();
  }
  void moveTo(float x) { camera_->transform().setPosition({x, 0, 0}); }

  GameObject* camera_ = nullptr;
  FastMotionBlur* blur_ = nullptr;
};

int channel(const CapturedImage& image, int x, int yFromBottom, int shift) {
  return int((image.at(x, image.height - 1 - yFromBottom) >> shift) & 255);
}

// How much neighbouring pixels differ, along x or along y, in a box in the
// middle of the left or the right half, per channel (red, green, blue).
struct Edges {
  double channels[3] = {0, 0, 0};
};
Edges edges(const CapturedImage& image, bool leftHalf, bool alongX) {
  Edges e;
  const int x0 = leftHalf ? image.width / 8 : image.width * 5 / 8, y0 = image.height / 3;
  const int w = image.width / 4, h = image.height / 3;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      for (int c = 0; c < 3; ++c) {
        int shift = 24 - 8 * c;
        e.channels[c] += std::abs(channel(image, x, y, shift) - channel(image, alongX ? x + 1 : x, alongX ? y : y + 1, shift));
      }
  return e;
}

TEST_F(MotionBlurPicture, ASidewaysSweepSmearsAlongTheMotionAndAStandingCameraIsSharp) {
  moveTo(0);
  renderFrame();
  CapturedImage standing = renderFrame();
  FastMotionBlur::SetOn(false);
  CapturedImage unblurred = renderFrame();
  FastMotionBlur::SetOn(true);
  ASSERT_EQ(standing.rgba.size(), unblurred.rgba.size());
  int differing = 0;
  for (size_t i = 0; i < standing.rgba.size(); ++i) differing += standing.rgba[i] != unblurred.rgba[i];
  EXPECT_EQ(differing, 0) << "standing, the blur changes nothing";

  // 0.3 m a frame: about five pixels of sweep at this size.
  CapturedImage swept;
  for (int frame = 1; frame <= 4; ++frame) {
    moveTo(0.3f * float(frame));
    swept = renderFrame();
  }
  if (const char* dir = std::getenv("CARPARK_SHOT_DIR")) {
    backend_->saveScreenshot(std::string(dir) + "/blur_swept.png");
  }
  Edges sharpUpright = edges(standing, true, true), sweptUpright = edges(swept, true, true);
  Edges sharpLying = edges(standing, false, false), sweptLying = edges(swept, false, false);
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE("channel " + std::to_string(c));
    ASSERT_GT(sharpUpright.channels[c], 0) << "the stripes are there";
    ASSERT_GT(sharpLying.channels[c], 0);
    const double upright = sweptUpright.channels[c] / sharpUpright.channels[c];
    const double lying = sweptLying.channels[c] / sharpLying.channels[c];
    EXPECT_LT(upright, 0.4) << "upright stripes smear across";
    // The blur is drawn at a quarter of the size, so some edges go either
    // way; across the motion far fewer.
    EXPECT_GT(lying, 0.55) << "lying stripes keep their edges";
    EXPECT_GT(lying, 2 * upright);
  }

  // Steady frames, moving or not: the blur target comes from the pool.
  const int made = RenderTexture::createdCount();
  for (int frame = 5; frame <= 12; ++frame) {
    moveTo(0.3f * float(frame));
    renderFrame();
  }
  EXPECT_EQ(RenderTexture::createdCount(), made);
  EXPECT_EQ(RenderTexture::inUseCount(), 0);
}

// Driving ahead slowly under the gameplay mask: the middle of the picture
// neither moves enough nor shows through the mask, so the passes skip it, and
// the picture is the one both passes make over the whole of it.
TEST_F(MotionBlurPicture, DrawingOnlyTheCellsThatMayBlurGivesTheWholePicturesResult) {
  SpritePtr mask = Sprite::load("Textures/motion_blur_mask");
  ASSERT_FALSE(mask->missing());
  blur_->mask = mask;
  auto drive = [&](bool cells) {
    FastMotionBlur::useCells(cells);
    camera_->transform().setPosition({0, 0, 0});
    renderFrame();
    renderFrame();  // standing
    CapturedImage last;
    for (int frame = 1; frame <= 3; ++frame) {
      camera_->transform().setPosition({0, 0, -0.1f * float(frame)});
      last = renderFrame();
    }
    return last;
  };
  CapturedImage whole = drive(false);
  CapturedImage inCells = drive(true);
  FastMotionBlur::useCells(true);

  FastMotionBlur::CellValues white;
  white.fill(1.0f);
  FastMotionBlur::CellSet set;
  const glm::mat4 matrix = blur_->motionBlurMaterial->GetMatrix("_CurrentToPreviousViewProjectionMatrix");
  FastMotionBlur::cellsThatMayBlur(matrix, 1 - blur_->Distance, whole.width, whole.height, white, set);
  ASSERT_LT(std::count(set.begin(), set.end(), true), long(set.size())) << "the middle is skipped even without the mask";

  FastMotionBlur::SetOn(false);
  CapturedImage sharp = renderFrame();
  FastMotionBlur::SetOn(true);
  ASSERT_EQ(whole.rgba.size(), inCells.rgba.size());
  int differing = 0, blurred = 0;
  for (size_t i = 0; i < whole.rgba.size(); ++i) {
    differing += whole.rgba[i] != inCells.rgba[i];
    blurred += whole.rgba[i] != sharp.rgba[i];
  }
  EXPECT_GT(blurred, 0) << "the edges blur";
  EXPECT_EQ(differing, 0);
}

// Phones run OpenGL ES 3.0: both passes must build there too.
TEST(MotionBlurShader, BothPassesBuildOnOpenGlEs) {
  SdlBackend backend(/*openGlEs=*/true);
  if (!rendertest::openGlesWindow(backend)) return;
  ASSERT_TRUE(RenderDevice::isGlEs());
  FastMotionBlur::registerShader();
  Shader* shader = Shader::Find(FastMotionBlur::kShaderName);
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(shader->passCount(), 2);
  EXPECT_NE(shader->program(0), nullptr);
  EXPECT_NE(shader->program(1), nullptr);
}

}  // namespace
