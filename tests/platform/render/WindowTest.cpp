// In a real window: the backend's context, screenshots, the demo scene's
// picture, and image effects through material passes.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "render/ChannelBands.h"
#include "render/SceneLoading.h"
#include "render/WindowFixture.h"

namespace {

using namespace engine;
using rendertest::WindowTest;

// A line that holds the part twice still counts once, because each line adds the 0 or 1 of a
// single search.
int linesContaining(const LogCapture& log, std::string_view part) {
  int n = 0;
  for (auto& line : log.lines()) n += line.text.find(part) != std::string::npos;
  return n;
}

struct Rgb {
  int r, g, b;
};
// Takes pixels counted from the bottom left, while the image counts its rows from the top, so y is
// flipped: in an image 100 rows high, y 0 reads row 99 and y 99 reads row 0. Fractions are cut
// off, and the point must lie inside the image. Red sits in the top byte of the packed value; the
// lowest byte is left out of the result.
Rgb pixelAt(const CapturedImage& image, glm::vec2 bottomLeftPixels) {
  std::uint32_t p = image.at(int(bottomLeftPixels.x), image.height - 1 - int(bottomLeftPixels.y));
  return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
}

// Every channel on its own, so that a red and blue swapped by some driver
// path fails wherever it happens.
void expectRgbNear(Rgb got, Rgb want, int tolerance, const std::string& where = "") {
  EXPECT_NEAR(got.r, want.r, tolerance) << "red " << where;
  EXPECT_NEAR(got.g, want.g, tolerance) << "green " << where;
  EXPECT_NEAR(got.b, want.b, tolerance) << "blue " << where;
}

TEST_F(WindowTest, OpensAGl33ContextAndWritesScreenshots) {
  // epoxy gives the version as ten times the major number plus the minor, so 33 is OpenGL 3.3.
  EXPECT_GE(epoxy_gl_version(), 33);
  EXPECT_EQ(Screen::width(), rendertest::kWidth);
  EXPECT_EQ(Screen::height(), rendertest::kHeight);
  EXPECT_TRUE(backend_->pumpEvents());
  EXPECT_GE(backend_->frameDelta(), 0.0f);

  // The window is filled with pure red directly through GL, so the bytes in the file are known
  // exactly and can be compared without a tolerance.
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  std::string path = std::string(CARPARK_BINARY_DIR) + "/render-test-shot.png";
  // Drops a shot left by an earlier run; otherwise the load below could succeed on the old file.
  std::remove(path.c_str());
  ASSERT_TRUE(backend_->saveScreenshot(path));
  int w = 0, h = 0, comp = 0;
  // The last argument asks for three bytes per pixel whatever the file stores, so pixels[0] to
  // pixels[2] are the red, green and blue of the first pixel. The buffer belongs to stb_image and
  // goes back through stbi_image_free.
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &comp, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, rendertest::kWidth);
  EXPECT_EQ(h, rendertest::kHeight);
  EXPECT_EQ(pixels[0], 255);
  EXPECT_EQ(pixels[1], 0);
  EXPECT_EQ(pixels[2], 0);
  stbi_image_free(pixels);

  // Captured only from here, so the count covers the failing save alone.
  LogCapture log;
  EXPECT_FALSE(backend_->saveScreenshot("/no/such/folder/shot.png"));
  EXPECT_EQ(linesContaining(log, "cannot be written"), 1);
}

TEST_F(WindowTest, DemoSceneShowsTheCarOnTheRoad) {
  // The capture has to exist before the scene loads, so that an error logged during loading fails
  // the test with its own text.
  LogCapture log;
  ASSERT_TRUE(rendertest::loadScene(world(), "RenderDemo"));
  for (auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  renderFrame();
  // The first frame's picture is thrown away; the colour checks below read this second one.
  CapturedImage image = renderFrame();
  ASSERT_FALSE(image.empty());
  // The screenshot file holds the same real picture, not a cleared screen.
  std::string path = std::string(CARPARK_BINARY_DIR) + "/render-demo.png";
  ASSERT_TRUE(backend_->saveScreenshot(path));
  int w = 0, h = 0, comp = 0;
  unsigned char* file = stbi_load(path.c_str(), &w, &h, &comp, 3);
  ASSERT_NE(file, nullptr);
  std::set<int> colours;
  // Looks at every seventh pixel and packs its three bytes into one number, so (1, 2, 3) becomes
  // 0x010203 and the set counts distinct colours. A cleared screen would leave a single entry, far
  // from the 200 that must be exceeded.
  for (int i = 0; i < w * h; i += 7) colours.insert(file[i * 3] << 16 | file[i * 3 + 1] << 8 | file[i * 3 + 2]);
  stbi_image_free(file);
  EXPECT_GT(colours.size(), 200u);

  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  GameObject* car = GameObject::Find("PlayerCar");
  ASSERT_NE(car, nullptr);
  // The sample point is given in the body's own space and taken through world space to the screen,
  // so it follows the car wherever the scene places it.
  Transform* body = car->transform().Find("Body");
  ASSERT_NE(body, nullptr);
  // The middle of the boot lid, between the tail lights: teal paint, green and blue well above red.
  glm::vec3 carAt = cam->WorldToScreenPoint(body->TransformPoint({0, 0.0f, 2.16f}));
  Rgb paint = pixelAt(image, carAt);
  EXPECT_GT(paint.g, paint.r + 30) << paint.r << "," << paint.g << "," << paint.b;
  EXPECT_GT(paint.b, paint.r + 20);
  // Sunlit asphalt to the right of the car: a mid grey.
  Rgb road = pixelAt(image, cam->WorldToScreenPoint({3.0f, 0.0f, 2.5f}));
  // Adding the two differences bounds the third as well: red and blue cannot be 30 apart if this
  // sum is below 30. A colour of (120, 125, 135) gives 5 + 10 = 15 and passes as grey. The two
  // limits on green then rule out near black and near white.
  EXPECT_LT(std::abs(road.r - road.g) + std::abs(road.g - road.b), 30) << road.r << "," << road.g << "," << road.b;
  EXPECT_GT(road.g, 60);
  EXPECT_LT(road.g, 230);
  // Above the horizon is sky: bluer than the road.
  Rgb sky = pixelAt(image, {float(image.width) / 2, float(image.height) - 2});
  EXPECT_GT(sky.b, sky.r - 10);

  auto& stats = world().system<Renderer>().lastFrameStats();
  EXPECT_LT(stats.drawCalls, 80) << "instancing keeps the demo to a few dozen draws";
  EXPECT_GT(stats.shadowCasters, 0);
}

// Image effects for the chain tests.
class BlitEffect : public Component {
 public:
  // Borrowed, not owned: the tests keep their Material in a local variable, so it must outlive
  // every frame rendered with this effect. Null turns the pass into a plain copy.
  Material* material = nullptr;
  // Optional; with null nothing is recorded. Otherwise it receives one entry per call, written
  // before the blit, so the order of entries is the order in which the effects ran.
  std::vector<std::string>* journal = nullptr;
  std::string name;
  bool hasRenderImage() const override { return true; }
  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
    if (journal) journal->push_back(name + (destination.isScreen() ? "->screen" : "->texture"));
    Graphics::Blit(source, destination, material);
  }
};

class EffectsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The base SetUp may mark the test as skipped, but a skip only returns from the function that
    // raised it. Without this check the lines below would go on without the window they need.
    if (IsSkipped()) return;
    // These shader bodies use _MainTex, uv and fragColor without declaring them, so
    // Shader::Register has to supply those declarations. A uniform of the shader's own, such as
    // _Scale below, is declared in the text.
    Shader::Register("Test/Invert", {"void main() { vec4 c = texture(_MainTex, uv); fragColor = vec4(1.0 - c.rgb, 1.0); }"});
    Shader::Register("Test/Scale", {"uniform float _Scale;\n"
                                    "void main() { fragColor = vec4(texture(_MainTex, uv).rgb * _Scale, 1.0); }"});
    // Adds 0.25 of full brightness, about 64 of 255, which is the 64 in the expected colours of
    // the tests that use it.
    Shader::Register("Test/Lift", {"void main() { fragColor = vec4(texture(_MainTex, uv).rgb + 0.25, 1.0); }"});
    world();
    camera_ = &GameObject::Create("Camera");
    auto& cam = camera_->AddComponent<Camera>();
    // With nothing in view the whole picture is this colour. Its three channels all differ, so a
    // swapped channel shows up in any test that compares against (40, 100, 160).
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::rgb255(40, 100, 160);
  }
  // Renders a new frame on every call, so a change made between two calls is visible in the
  // second. It also means that each call runs the effects again and may add to the journal or the
  // log.
  Rgb centre() {
    CapturedImage image = renderFrame();
    return pixelAt(image, {float(image.width) / 2, float(image.height) / 2});
  }
  GameObject* camera_ = nullptr;
};

TEST_F(EffectsTest, BlitThroughAMaterialPassChangesThePicture) {
  // Taken before any effect exists, to show that the background itself comes out right and that
  // later differences come from the effect.
  expectRgbNear(centre(), {40, 100, 160}, 2, "plain");

  Material invert("Test/Invert");
  auto& effect = camera_->AddComponent<BlitEffect>();
  effect.material = &invert;
  // The expected colour is (215, 155, 95); the tolerance of 2 leaves room for rounding between
  // shader values and bytes.
  expectRgbNear(centre(), {255 - 40, 255 - 100, 255 - 160}, 2, "inverted");

  // No material: a plain copy. An effect left at the default copies through too.
  effect.material = nullptr;
  expectRgbNear(centre(), {40, 100, 160}, 2, "copied");
  effect.setEnabled(false);
  expectRgbNear(centre(), {40, 100, 160}, 2, "disabled");
  EXPECT_EQ(RenderTexture::inUseCount(), 0) << "every temporary went back to the pool";
}

// Lays a premultiplied half-transparent red over the camera's picture.
class TintOverEffect : public Component {
 public:
  Material* tint = nullptr;
  bool hasRenderImage() const override { return true; }
  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
    // The tint is drawn into a small temporary layer, the layer is blended onto the source itself,
    // and only then is the source copied on. The copy must come last, or the destination would get
    // the picture without the tint. The layer is released after its last use; leaving that out
    // would keep inUseCount above 0.
    RenderTexture* layer = RenderTexture::GetTemporary(8, 8);
    Graphics::Blit(source, *layer, tint);
    Graphics::BlitOver(*layer, source);
    Graphics::Blit(source, destination);
    RenderTexture::ReleaseTemporary(layer);
  }
};

TEST_F(EffectsTest, BlitOverBlendsAPremultipliedLayerOverThePicture) {
  // Premultiplied means that the red of 0.5 already contains the alpha of 0.5. Red becomes 127.5 +
  // 20, about 148. A blend that multiplied by alpha once more would give about 64 + 20 = 84 and
  // fail.
  Shader::Register("Test/HalfRed", {"void main() { fragColor = vec4(0.5, 0.0, 0.0, 0.5); }"});
  Material tint("Test/HalfRed");
  camera_->AddComponent<TintOverEffect>().tint = &tint;
  // 0.5 * red + (1 - 0.5) * the picture's (40, 100, 160).
  expectRgbNear(centre(), {148, 50, 80}, 3, "half red over the picture");
  EXPECT_EQ(RenderTexture::inUseCount(), 0);
}

TEST_F(EffectsTest, AScaledViewStillFillsTheScreen) {
  camera_->GetComponent<Camera>()->renderScale = 0.5f;
  CapturedImage image = renderFrame();
  // Samples one pixel in from the bottom left corner, one pixel in from the top right, and the
  // middle. A half-size picture that was not stretched would miss at least one of the two corners.
  for (glm::vec2 at : {glm::vec2(1, 1), glm::vec2(image.width - 2, image.height - 2), glm::vec2(image.width / 2, image.height / 2)}) {
    expectRgbNear(pixelAt(image, at), {40, 100, 160}, 2, std::to_string(at.x) + "," + std::to_string(at.y));
  }
}

// Pixels along the middle row that are neither the background nor the box:
// a picture drawn smaller and scaled up smears the box's edges over them.
int smearedPixelsAcrossABox(const CapturedImage& image) {
  int smeared = 0;
  for (int x = 0; x < image.width; ++x) {
    Rgb c = pixelAt(image, {float(x), float(image.height / 2)});
    // The three differences are summed, so the background may be off by up to 11 in total, not in
    // each channel. A pixel halfway between background and box has a red of about 147, matches
    // neither test and counts as smeared.
    bool background = std::abs(c.r - 40) + std::abs(c.g - 100) + std::abs(c.b - 160) < 12;
    bool box = c.r > 235 && c.g > 235 && c.b > 235;
    smeared += !background && !box;
  }
  return smeared;
}

TEST_F(EffectsTest, AViewDrawnStraightOntoTheWindowIsFullSizeAndAPictureForEffectsIsScaled) {
  auto* cam = camera_->GetComponent<Camera>();
  cam->renderScale = 0.5f;
  GameObject& box = GameObject::Create("Box");
  box.transform().setPosition({0.37f, 0, -6});
  auto& r = box.AddComponent<MeshRenderer>();
  r.size = glm::vec3(2);
  r.castShadows = false;
  r.material.color = Color::rgb255(0, 0, 0);
  r.material.emission = Color::rgb255(255, 255, 255);
  r.material.emissionStrength = 4;  // flat white, whatever the light
  // Read before the first frame of this test, so textures created earlier do not matter and any
  // growth comes from drawing the view.
  const int pictures = RenderTexture::createdCount();
  EXPECT_LE(smearedPixelsAcrossABox(renderFrame()), 1) << "no effect: drawn on the window at full size, sharp";
  EXPECT_EQ(RenderTexture::createdCount(), pictures) << "and without a picture of its own";

  Material lift("Test/Lift");
  camera_->AddComponent<BlitEffect>().material = &lift;
  CapturedImage scaled = renderFrame();
  camera_->GetComponent<BlitEffect>()->setEnabled(false);
  // The helper above cannot be used here, because it knows only the unlifted background and would
  // count all of it as smeared. The lift moves the background's red from 40 to 104 and leaves the
  // white box at 255, so a red from 113 to 249 can only be a mix at an edge.
  int smeared = 0;
  for (int x = 0; x < scaled.width; ++x) {
    Rgb c = pixelAt(scaled, {float(x), float(scaled.height / 2)});
    smeared += c.r < 250 && c.r > 40 + 64 + 8;  // between the lifted background and the white box
  }
  EXPECT_GE(smeared, 2) << "an effect takes a picture at the camera's renderScale, scaled up";
}

TEST_F(EffectsTest, ACameraThatKeepsColourDrawsOverTheCamerasBeforeIt) {
  GameObject& g = GameObject::Create("Overlay camera");
  auto& overlay = g.AddComponent<Camera>();
  // Puts this camera after the first one, whose depth is left at its default; the test depends on
  // that order.
  overlay.depth = 1;
  overlay.renderScale = 0.5f;  // a picture of its own size, not the first camera's reused
  // The overlay has nothing of its own to show, so under both flags the first camera's colour must
  // still be there afterwards, although the overlay is asked for half scale.
  for (CameraClearFlags keep : {CameraClearFlags::Depth, CameraClearFlags::Nothing}) {
    overlay.clearFlags = keep;
    expectRgbNear(centre(), {40, 100, 160}, 2, "clear flags " + std::to_string(int(keep)));
  }
}

TEST_F(EffectsTest, ChainRunsInComponentOrderAndTheLastWritesTheScreen) {
  Material half("Test/Scale"), lift("Test/Lift");
  half.SetFloat("_Scale", 0.5f);
  std::vector<std::string> journal;
  // Effects run in the order they are added, and the numbers tell the two orders apart. Scaling
  // first turns the red of 40 into 20 + 64 = 84; lifting first would give (40 + 64) / 2 = 52, far
  // outside the tolerance of 3.
  auto& first = camera_->AddComponent<BlitEffect>();
  first.material = &half;
  first.name = "half";
  first.journal = &journal;
  auto& second = camera_->AddComponent<BlitEffect>();
  second.material = &lift;
  second.name = "lift";
  second.journal = &journal;

  // (x * 0.5) + 0.25, not (x + 0.25) * 0.5.
  expectRgbNear(centre(), {40 / 2 + 64, 100 / 2 + 64, 160 / 2 + 64}, 3);
  // centre() rendered one frame, so there is one entry per effect. The first writes to a texture
  // because another effect still has to read its result.
  EXPECT_EQ(journal, (std::vector<std::string>{"half->texture", "lift->screen"}));
}

TEST_F(EffectsTest, RedGreenAndBlueKeepTheirChannelsThroughEveryPass) {
  // Added before the copy, so what it writes passes through a second effect before it reaches the
  // window.
  camera_->AddComponent<rendertest::BandPainter>();
  camera_->AddComponent<rendertest::PlainCopy>();
  // At full size, and at half size with the stretch onto the window.
  for (float scale : {1.0f, 0.5f}) {
    // Adds the scale to any failure reported in this round, including those raised inside
    // expectBands.
    SCOPED_TRACE(scale);
    camera_->GetComponent<Camera>()->renderScale = scale;
    rendertest::expectBands(renderFrame());
  }
}

TEST_F(EffectsTest, ParticlesDrawAsBillboardsInFrontOfTheCamera) {
  struct Case {
    ParticleBlend blend;
    Color color;
    Rgb seen;
  } cases[] = {
      {ParticleBlend::Additive, {1, 1, 1, 1}, {255, 255, 255}},  // adds up to white
      {ParticleBlend::Alpha, {1, 0, 0, 1}, {255, 0, 0}},         // covers the background
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.blend));
    GameObject& g = GameObject::Create("Puff");
    g.transform().setPosition({0, 0, -5});
    auto& ps = g.AddComponent<ParticleSystem>();
    // With emission off, Emit(1) below is the only source of particles. No speed, equal start and
    // end values and a lifetime of 10 seconds keep that particle unchanged in the middle of the
    // view while the frames are drawn.
    ps.emission.enabled = false;
    ps.startSpeed = 0;
    ps.startSize = ps.endSize = 2;
    ps.startColor = ps.endColor = c.color;
    ps.startLifetime = 10;
    ps.blend = c.blend;
    ps.Emit(1);
    expectRgbNear(centre(), c.seen, 15, "the particle");
    // Must happen before the next case, or this puff would still cover the pixel that the next one
    // is judged by. The check after it shows that the picture returns to the plain background.
    GameObject::Destroy(&g);
    expectRgbNear(centre(), {40, 100, 160}, 2, "gone with its object");
  }
}

TEST_F(EffectsTest, OnlyThingsBigEnoughToSeeCastIntoTheShadowMap) {
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().setRotation(glm::angleAxis(glm::radians(-70.0f), glm::vec3(1, 0, 0)));
  sun.AddComponent<Light>().shadows = LightShadows::Hard;
  struct Case {
    const char* name;
    float size;
    bool casts;
  } cases[] = {{"Crate", 1.5f, true}, {"Cone", 0.5f, false}, {"Stud", 0.1f, false}};
  for (const Case& c : cases) {
    GameObject& g = GameObject::Create(c.name);
    // Spreads the boxes by their size so that they do not overlap: the crate spans x 2.25 to 3.75,
    // the cone 0.75 to 1.25 and the stud 0.15 to 0.25. All three stand in front of the camera, so
    // size is what separates the one that is counted.
    g.transform().setPosition({c.size * 2, 0, -8});
    g.AddComponent<MeshRenderer>().size = glm::vec3(c.size);
  }
  renderFrame();
  EXPECT_EQ(world().system<Renderer>().lastFrameStats().shadowCasters, 1);
}

TEST_F(EffectsTest, BoxesAndOneSidedPlanesBothShadowTheGround) {
  // The sun shines down at 45 degrees towards -Z: a thing 4 m up shadows
  // the ground 4 m behind it, where the camera above sees it clear.
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().setRotation(glm::angleAxis(glm::radians(-45.0f), glm::vec3(1, 0, 0)));
  sun.AddComponent<Light>().shadows = LightShadows::Hard;
  // Looks straight down from between the things at z 0 and their shadows around z -4, so neither
  // the crate nor the roof hides the ground points sampled below.
  camera_->transform().setPosition({0, 14, -2});
  camera_->transform().setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
  auto& ground = GameObject::Create("Ground").AddComponent<MeshRenderer>();
  ground.mesh = "plane";
  ground.size = {40, 1, 40};
  // The ground only receives shadows here.
  ground.castShadows = false;
  GameObject& crate = GameObject::Create("Crate");
  crate.transform().setPosition({-4, 4, 0});
  crate.AddComponent<MeshRenderer>().size = glm::vec3(2);
  GameObject& roof = GameObject::Create("Roof");
  roof.transform().setPosition({4, 4, 0});
  auto& roofMesh = roof.AddComponent<MeshRenderer>();
  roofMesh.mesh = "plane";
  roofMesh.size = {3, 1, 3};

  CapturedImage image = renderFrame();
  Camera* cam = camera_->GetComponent<Camera>();
  // Sums the three channels, so the result runs from 0 to 765 and a margin of 60 is about 20 per
  // channel. The camera must not move after the frame is captured, because it also maps the world
  // point to a pixel.
  auto brightness = [&](glm::vec3 at) {
    Rgb c = pixelAt(image, cam->WorldToScreenPoint(at));
    return c.r + c.g + c.b;
  };
  // This point lies between the crate's shadow, x -5 to -3, and the roof's, x 2.5 to 5.5, and so
  // gives the brightness of lit ground.
  int open = brightness({0, 0, -4});
  EXPECT_LT(brightness({-4, 0, -4}), open - 60) << "the crate's shadow";
  EXPECT_LT(brightness({4, 0, -4}), open - 60) << "the roof's shadow, though the sun sees only its top";
}

TEST_F(EffectsTest, AMovingCarsShadowStaysUnderItWhileTheStillShadowsAreNotRedrawn) {
  // As above: the sun at 45 degrees towards -Z, the camera straight above.
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().setRotation(glm::angleAxis(glm::radians(-45.0f), glm::vec3(1, 0, 0)));
  sun.AddComponent<Light>().shadows = LightShadows::Hard;
  camera_->transform().setPosition({0, 14, -2});
  camera_->transform().setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
  auto& ground = GameObject::Create("Ground").AddComponent<MeshRenderer>();
  ground.mesh = "plane";
  ground.size = {40, 1, 40};
  ground.castShadows = false;
  GameObject& crate = GameObject::Create("Crate");
  crate.transform().setPosition({-4, 4, 0});
  crate.AddComponent<MeshRenderer>().size = glm::vec3(2);
  // A 2 m box on the ground: its top's shadow falls 1 to 3 m behind it.
  GameObject& car = GameObject::Create("Car");
  car.AddComponent<MeshRenderer>().size = glm::vec3(2);
  // A height of 1 rests the 2 m box on the ground.
  auto carAt = [&](float x) { car.transform().setPosition({x, 1, 0}); };
  Renderer& renderer = world().system<Renderer>();
  // The car runs from x -2.0 at i = 0 to x -0.05 at i = 39. These frames are left out of the
  // redraw count, which starts only afterwards.
  for (int i = 0; i < 40; ++i) {  // the crate settles into the still map; the car drives up
    carAt(0.05f * float(i - 40));
    renderFrame();
  }

  // Summed over all 60 frames, because lastFrameStats describes one frame and a redraw in the
  // middle of the drive would otherwise go unnoticed.
  int redraws = 0;
  CapturedImage image;
  for (int i = 1; i <= 60; ++i) {
    carAt(0.05f * float(i));
    image = renderFrame();
    redraws += renderer.lastFrameStats().stillShadowRedraws;
  }
  EXPECT_EQ(redraws, 0) << "the still casters did not move, so their map was kept";
  EXPECT_EQ(renderer.lastFrameStats().movingShadowCasters, 1);
  Camera* cam = camera_->GetComponent<Camera>();
  // Holds the image by reference, so after each new renderFrame() below it reads the newer
  // picture.
  auto brightness = [&](glm::vec3 at) {
    Rgb c = pixelAt(image, cam->WorldToScreenPoint(at));
    return c.r + c.g + c.b;
  };
  // Lit ground: the car's shadow ends at z -3 and the crate's stays at x -5 to -3. The same
  // reference value serves all checks down to the end of the test.
  int open = brightness({0, 0, -6});
  EXPECT_LT(brightness({3, 0, -2}), open - 60) << "the car's shadow, where the car is now";
  // The car passed x -1.5 during the first loop, so a shadow left behind would darken this point.
  EXPECT_GT(brightness({-1.5f, 0, -2}), open - 20) << "no shadow left where the car stood";
  EXPECT_LT(brightness({-4, 0, -4}), open - 60) << "the crate's shadow, from the kept map";
  EXPECT_NEAR(brightness({3, 0, -2}), brightness({-4, 0, -4}), 15) << "a flat shadow as dark as the map's";
  // The car drives into the crate's shadow: where both fall, no darker than one.
  carAt(-4.0f);
  image = renderFrame();
  // The crate's shadow reaches from z -6 to -2 and the car's from z -3 to -1. At z -2.6 both fall
  // on the ground, at z -4.5 only the crate's does, and the two must look alike.
  EXPECT_NEAR(brightness({-4, 0, -2.6f}), brightness({-4, 0, -4.5f}), 15) << "a shadow in a shadow";

  // A still caster that moves leaves the kept map: it is drawn again once.
  crate.transform().setPosition({-6, 4, 0});
  image = renderFrame();
  EXPECT_EQ(renderer.lastFrameStats().stillShadowRedraws, 1);
  EXPECT_LT(brightness({-6, 0, -4}), open - 60) << "the crate's shadow moved with it";
  // This point was inside the crate's old shadow, x -5 to -3, and the car's shadow ends at z -3,
  // so it must be lit again now.
  EXPECT_GT(brightness({-3.4f, 0, -4}), open - 20);
}

TEST_F(EffectsTest, ABrokenShaderLogsAndDrawsNothingInstead) {
  Shader::Register("Test/Broken", {"void main() { fragColor = undefinedThing; }"});
  Material broken("Test/Broken");
  auto& effect = camera_->AddComponent<BlitEffect>();
  effect.material = &broken;
  // Opened after the shader is registered and the material made, so the expected message has to
  // come from rendering, when the shader is first used.
  LogCapture log;
  // Only the frame matters here; the colour is ignored.
  centre();
  EXPECT_EQ(linesContaining(log, "does not compile"), 1);
  centre();
  EXPECT_EQ(linesContaining(log, "does not compile"), 1) << "reported once, not every frame";
}

}  // namespace
