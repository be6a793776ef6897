// The motion blur's bookkeeping, headless: the matrix it hands the shader,
// the size of its blur target, its properties and mask, and the switch.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "effects/FastMotionBlur.h"

namespace {

using namespace engine;

constexpr const char* kMatrix = "_CurrentToPreviousViewProjectionMatrix";

// glm indexes the column first, then the row. A tolerance of 0 demands equal elements.
void expectMatrixNear(const glm::mat4& got, const glm::mat4& want, float tolerance) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], want[c][r], tolerance) << "column " << c << " row " << r;
}

// A world with one camera carrying the effect, ready for rendered() to be called. The order of the
// members matters: they are built from top to bottom, so the world exists before the object is
// created, and the camera before the blur. Preferences open on a new in-memory store and close
// again in the destructor, so no test inherits another's settings.
struct BlurCamera {
  World world;
  GameObject& object = GameObject::Create("Camera");
  Camera& camera = object.AddComponent<Camera>();
  FastMotionBlur& blur = object.AddComponent<FastMotionBlur>();
  RenderTexture source{998, 562, 24, false};
  RenderTexture destination{998, 562, 0, false};

  explicit BlurCamera(SpritePtr mask = nullptr) {
    FastMotionBlur::registerShader();
    PlayerPrefs::open(std::make_unique<MemoryPrefStore>());
    // Same size as the two textures: OnRenderImage sizes the blur target from the screen but
    // measures motion in pixels of the source.
    Screen::setSize(998, 562);
    blur.motionBlurMaterial = std::make_shared<Material>(FastMotionBlur::kShaderName);
    blur.mask = std::move(mask);
    object.transform().setPosition({3, 2, 10});
    object.transform().setLocalEulerAngles({-10, 20, 0});
    // The mask must be set by now, because Start publishes it to the shader once. Start also
    // fetches the camera handle; without it OnRenderImage would only copy the picture.
    world.frame(1.0f / 60);  // starts it
  }
  ~BlurCamera() { PlayerPrefs::close(); }
  // What the renderer does after the camera drew.
  void rendered() { blur.OnRenderImage(source, destination); }
  Material& material() { return *blur.motionBlurMaterial; }
};

// The previous view-projection starts as the zero matrix, so the first product is zero too and can
// be compared exactly. From the second call on, previous and current are equal, and a matrix times
// its own inverse is the identity up to rounding, hence the 1e-4.
TEST(FastMotionBlur, FirstFrameHandsTheZeroMatrixThenAStillCameraTheIdentity) {
  BlurCamera b;
  b.rendered();
  expectMatrixNear(b.material().GetMatrix(kMatrix), glm::mat4(0.0f), 0);
  for (int frame = 0; frame < 3; ++frame) {
    b.rendered();
    expectMatrixNear(b.material().GetMatrix(kMatrix), glm::mat4(1.0f), 1e-4f);
  }
}

TEST(FastMotionBlur, AMovedCameraMapsWhereAPointIsNowToWhereItWasSeenBefore) {
  BlurCamera b;
  b.rendered();
  glm::vec3 point{1, 1.5f, -4};
  // Has to be taken before the camera moves, as it is the expected answer for the old view.
  glm::mat4 before = b.camera.projectionMatrix() * b.camera.worldToCameraMatrix();
  b.object.transform().setPosition({3.4f, 2, 10});  // a step sideways and a little turn
  b.object.transform().setLocalEulerAngles({-10, 23, 0});
  b.rendered();
  glm::mat4 now = b.camera.projectionMatrix() * b.camera.worldToCameraMatrix();
  glm::vec4 seenNow = now * glm::vec4(point, 1), seenBefore = before * glm::vec4(point, 1);
  // Dividing by w gives the normalised position, the same kind of input the shader builds from uv
  // and _Distance. The mapped point needs its own divide by w afterwards. Only x and y are
  // compared, since motion on the screen uses nothing else.
  glm::vec4 mapped = b.material().GetMatrix(kMatrix) * (seenNow / seenNow.w);
  EXPECT_NEAR(mapped.x / mapped.w, seenBefore.x / seenBefore.w, 1e-4f);
  EXPECT_NEAR(mapped.y / mapped.w, seenBefore.y / seenBefore.w, 1e-4f);
}

TEST(FastMotionBlur, TheBlurTargetIsTheScreenDividedByFastFilter) {
  struct Case {
    int width, height, filter, wantWidth, wantHeight;
  };
  // The division drops the remainder: 998 / 4 gives 249 and 562 / 4 gives 140. Filters 0 and -3
  // are raised to 1 and so give the full size instead of a division by zero or a negative size.
  for (const Case& c : {Case{998, 562, 4, 249, 140}, Case{1280, 720, 4, 320, 180}, Case{1280, 720, 2, 640, 360},
                        Case{998, 562, 1, 998, 562}, Case{998, 562, 0, 998, 562}, Case{998, 562, -3, 998, 562}}) {
    glm::ivec2 size = FastMotionBlur::blurSize(c.width, c.height, c.filter);
    EXPECT_EQ(size, glm::ivec2(c.wantWidth, c.wantHeight)) << c.width << "x" << c.height << " / " << c.filter;
  }
  BlurCamera b;
  // Only records the view-projection: for the zero matrix largestMotion returns 0, so no pass runs
  // yet.
  b.rendered();
  b.object.transform().setLocalEulerAngles({-10, 22, 0});  // a standing camera needs no blur pass
  b.rendered();
  // OnRenderImage has already released the target, but the material keeps the pointer, which is
  // how its size can be checked here.
  RenderTexture* blur = b.material().GetRenderTexture("_BlurTex");
  ASSERT_NE(blur, nullptr);
  EXPECT_EQ(blur->width(), 249);
  EXPECT_EQ(blur->height(), 140);
  EXPECT_FALSE(blur->hasDepth());
  EXPECT_EQ(RenderTexture::inUseCount(), 0) << "given back to the pool";
}

// _BlurTex serves as the witness: OnRenderImage sets it only after pass 0, so null means it left
// through an early copy. Distance is 0 here, which puts the assumed scene at depth 1, the far
// plane. There a small step shifts almost nothing and stays under the 0.25 pixel threshold, while
// a turn shifts the whole picture.
TEST(FastMotionBlur, AStandingCameraSkipsThePassesAndAMovingOneRunsThem) {
  BlurCamera b;
  for (int frame = 0; frame < 3; ++frame) b.rendered();
  EXPECT_EQ(b.material().GetRenderTexture("_BlurTex"), nullptr);
  b.object.transform().setPosition({3.001f, 2, 10});  // a millimetre: no pixel moves
  b.rendered();
  EXPECT_EQ(b.material().GetRenderTexture("_BlurTex"), nullptr);
  b.object.transform().setLocalEulerAngles({-10, 21, 0});  // a degree's turn moves every pixel
  b.rendered();
  EXPECT_NE(b.material().GetRenderTexture("_BlurTex"), nullptr);
}

TEST(FastMotionBlur, DistanceZeroGivesOneAndPropertiesAreLookedUpOnce) {
  BlurCamera b;
  int ids[] = {FastMotionBlur::currentPrevString, FastMotionBlur::distanceString, FastMotionBlur::blurTexString};
  EXPECT_EQ(ids[0], Shader::PropertyToID(kMatrix));
  EXPECT_EQ(ids[1], Shader::PropertyToID("_Distance"));
  EXPECT_EQ(ids[2], Shader::PropertyToID("_BlurTex"));
  b.rendered();
  // The shader gets 1 - Distance, so 0 means the far plane and 0.25 becomes 0.75.
  EXPECT_FLOAT_EQ(b.material().GetFloat("_Distance"), 1.0f);
  b.blur.Distance = 0.25f;
  b.rendered();
  EXPECT_FLOAT_EQ(b.material().GetFloat("_Distance"), 0.75f);
  // Its constructor calls lookUpProperties again, which returns at once because the first id is no
  // longer -1.
  FastMotionBlur another;
  EXPECT_EQ(FastMotionBlur::currentPrevString, ids[0]) << "the same numbers for every blur";
}

TEST(FastMotionBlur, WithoutAMaskTheShaderReadsThePlainWhiteTexture) {
  const int maskTex = Shader::PropertyToID("_MaskTex");
  {
    // The inner scope destroys this camera, its world and its preferences before the second
    // BlurCamera sets up its own.
    BlurCamera b;
    EXPECT_EQ(Shader::GetGlobalTexture(maskTex), Sprite::white());
    EXPECT_TRUE(Sprite::white()->plainWhite);
    EXPECT_FALSE(Sprite::white()->missing());
  }
  SpritePtr authored = Sprite::load("Textures/motion_blur_mask");
  BlurCamera b(authored);
  EXPECT_EQ(Shader::GetGlobalTexture(maskTex), authored);
  b.blur.mask = nullptr;  // handed over once, at start
  b.rendered();
  EXPECT_EQ(Shader::GetGlobalTexture(maskTex), authored);
}

TEST(FastMotionBlur, SwitchedOffItCopiesButKeepsFollowingTheCamera) {
  BlurCamera b;
  EXPECT_TRUE(FastMotionBlur::IsOn()) << "on until the player turns it off";
  b.rendered();
  FastMotionBlur::SetOn(false);
  // The default of -1 tells a stored 0 from a preference that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("motionBlur", -1), 0);
  // Emptied by hand, so that a null after the next call can only mean that no pass set it.
  b.material().SetTexture("_BlurTex", static_cast<RenderTexture*>(nullptr));
  b.object.transform().setPosition({40, 2, 10});
  b.rendered();
  EXPECT_EQ(b.material().GetRenderTexture("_BlurTex"), nullptr) << "no blur pass";
  FastMotionBlur::SetOn(true);
  // The switched-off call stored the view from x = 40, so previous and current agree now. Had it
  // skipped the matrices, this frame would map back to x = 3 and blur by the whole jump.
  b.rendered();
  // Back on, the first frame knows the camera stood since the last one.
  expectMatrixNear(b.material().GetMatrix(kMatrix), glm::mat4(1.0f), 1e-4f);

  FastMotionBlur::disableForThisRun();
  EXPECT_FALSE(FastMotionBlur::IsOn()) << "--no-blur wins over the setting";
  // The flag is shared by the whole process; left set, it would keep the blur off in tests that
  // run later.
  FastMotionBlur::disableForThisRun(false);
}

}  // namespace

namespace cells {

// Cell (i, j) is stored at j * kX + i: i counts along a row, j counts the rows.
constexpr int kX = FastMotionBlur::kCellsX, kY = FastMotionBlur::kCellsY;

// The depth-buffer value (0 near .. 1 far) of a point `metres` ahead.
float depthAt(float metres, float n, float f) {
  // Depth is not linear in distance: the near plane gives 0 and the far plane 1, but with n = 0.3
  // and f = 600 a point only 10 metres ahead is already at about 0.97. `metres` must not be 0.
  const float ndc = (f + n) / (f - n) - 2 * f * n / ((f - n) * metres);
  return (ndc + 1) / 2;
}

// Takes two view matrices and builds the same product as OnRenderImage: the old view-projection
// times the inverse of the new one.
glm::mat4 currentToPrevious(const glm::mat4& before, const glm::mat4& now) {
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 600.0f);
  return projection * before * glm::inverse(projection * now);
}

// An empty list with size 0 x 0 stands for a mask whose pixels are not known; its case below
// expects every cell to be drawn, so that no blur is lost.
FastMotionBlur::CellValues maskOf(std::vector<float> grey, int w, int h) {
  FastMotionBlur::CellValues maxima;
  FastMotionBlur::maskCellMaxima(grey, w, h, 160, maxima);
  return maxima;
}

}  // namespace cells

TEST(FastMotionBlurCells, BlurOnlyWhereTheSceneMovesUnderALitMaskAndOneCellAround) {
  using namespace cells;
  // At the origin looking down -z this is the identity, so the two views below differ from it by
  // just their own turn or step.
  const glm::mat4 still = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  // Multiplied on the left, the rotation acts in the camera's space: the whole scene swings around
  // the camera, so no cell stands still.
  const glm::mat4 turned = glm::rotate(glm::mat4(1), glm::radians(2.0f), glm::vec3(0, 1, 0)) * still;
  // 5 cm further ahead: near the middle the scene grows by less than the blur's least step.
  const glm::mat4 forward = glm::translate(still, glm::vec3(0, 0, 0.05f));
  FastMotionBlur::CellValues white;
  white.fill(1.0f);
  // Black on the left half of a 64 x 36 mask, white on the right.
  std::vector<float> halves(64 * 36);
  for (size_t p = 0; p < halves.size(); ++p) halves[p] = p % 64 < 32 ? 0.0f : 1.0f;
  struct Probe {
    int i, j;
    bool blurs;
  };
  struct Case {
    const char* what;
    glm::mat4 matrix;
    FastMotionBlur::CellValues mask;
    std::vector<Probe> probes;
    int wantActive;  // -1: not checked
  };
  // In the half-masked case columns 0 to 12 stay off in every row, which leaves (kX - 13) * kY
  // cells. Driving ahead is checked by probes alone: two cells at the centre stay off and two
  // opposite corners are on.
  const std::vector<Case> cases = {
      {"standing", glm::mat4(1), white, {{0, 0, false}, {16, 9, false}}, 0},
      {"turning", currentToPrevious(still, turned), white, {{0, 0, true}, {16, 9, true}, {31, 17, true}}, kX * kY},
      // The mask reaches cell 14 (its filter a couple of texels around); cell 13 is drawn for the filtering.
      {"turning, left half masked",
       currentToPrevious(still, turned),
       maskOf(halves, 64, 36),
       {{0, 5, false}, {12, 5, false}, {13, 5, true}, {14, 5, true}, {31, 5, true}},
       (kX - 13) * kY},
      {"driving ahead", currentToPrevious(still, forward), white, {{15, 8, false}, {16, 9, false}, {0, 0, true}, {31, 17, true}}, -1},
      {"nothing known of the mask", currentToPrevious(still, turned), maskOf({}, 0, 0), {{0, 0, true}}, kX * kY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FastMotionBlur::CellSet set;
    // The scene is taken to be 10 metres away. For the 5 cm step that is a growth of about 0.5
    // percent: some 1.6 pixels at the side edges, 320 pixels from the centre, and close to nothing
    // in the middle.
    FastMotionBlur::cellsThatMayBlur(c.matrix, depthAt(10, 0.3f, 600), 640, 360, c.mask, set);
    for (const Probe& p : c.probes) EXPECT_EQ(set[p.j * kX + p.i], p.blurs) << "cell " << p.i << ", " << p.j;
    if (c.wantActive >= 0) {
      EXPECT_EQ(std::count(set.begin(), set.end(), true), c.wantActive);
    }
  }
}

TEST(FastMotionBlurCells, RectanglesTileTheCellsExactlyAndJoinARowsNeighbours) {
  using namespace cells;
  FastMotionBlur::CellSet all;
  all.fill(true);
  // The braces start every cell at false; only the cells set below are on.
  FastMotionBlur::CellSet some{};
  for (int i : {0, 1, 2, 7, 31}) some[3 * kX + i] = true;  // row 3: spans 0-2, 7 and 31
  some[17 * kX + 5] = true;
  struct Case {
    const char* what;
    const FastMotionBlur::CellSet* cells;
    int width, height;
    size_t wantRects;
  };
  // Neighbours are joined along a row but not across rows. A full set therefore gives one
  // rectangle per row, kY in all, and the partial set gives three for row 3 plus one for row 17.
  // The uneven sizes make cell borders fall between whole pixels.
  for (const Case& c : {Case{"all, even", &all, 640, 360, size_t(kY)}, Case{"all, uneven", &all, 998, 562, size_t(kY)},
                        Case{"some", &some, 998, 562, 4}, Case{"some, tiny", &some, 160, 90, 4}}) {
    SCOPED_TRACE(c.what);
    std::vector<PixelRect> rects;
    FastMotionBlur::cellRects(*c.cells, c.width, c.height, rects);
    EXPECT_EQ(rects.size(), c.wantRects);
    // Every pixel of the picture is covered at most once, and the cells' pixels exactly.
    std::vector<int> covered(size_t(c.width) * size_t(c.height), 0);
    for (const PixelRect& r : rects) {
      // Must stop the test on failure, because a rectangle outside the picture would make the loop
      // below write past the end of `covered`.
      ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= c.width &&
                  r.y + r.height <= c.height);
      for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) covered[size_t(y) * size_t(c.width) + size_t(x)]++;
    }
    int wrong = 0, twice = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const int times = covered[size_t(y) * size_t(c.width) + size_t(x)];
        // Counted before the edge exception below, so an overlap fails the test even for pixels
        // that may go to either cell.
        twice += times > 1;
        // A pixel whose centre lies on a cell's edge may go to either cell.
        if ((2 * x + 1) * kX % (2 * c.width) == 0 || (2 * y + 1) * kY % (2 * c.height) == 0) continue;
        // The cell holding the pixel's centre, (x + 0.5) * kX / width, doubled to stay in whole
        // numbers. For a width of 640, x = 639 gives 1279 * kX / 1280, which rounds down to the
        // last column, kX - 1.
        const int i = (2 * x + 1) * kX / (2 * c.width), j = (2 * y + 1) * kY / (2 * c.height);
        wrong += times != ((*c.cells)[j * kX + i] ? 1 : 0);
      }
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(wrong, 0) << "pixels of the cells left out, or pixels outside them drawn";
  }
}
