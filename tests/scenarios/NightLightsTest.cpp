// A night level's lights in a real window, seen from straight above: a lamp
// lights the ground under it and not a few metres beside it, and a car's
// headlights reach the road ahead of it, not beside or behind it. By day the
// same lamp and car leave the ground as it is.
#include <gtest/gtest.h>

#include "gameplay/LevelSetting.h"
#include "platform/Registration.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowFixture.h"

namespace {

using namespace engine;

constexpr glm::vec3 kLampAt{0, 0, 0};
constexpr glm::vec3 kCarAt{14, 0, 0};  // facing -z, its front 2.2 m ahead of this

class NightLightsPicture : public rendertest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    static bool registered = false;
    if (!registered) registerPlatformComponents();  // the prefabs' components by name
    registered = true;
    world().system<Renderer>();
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().setLocalEulerAngles({-50, 30, 0});
    Light& light = sun.AddComponent<Light>();
    light.shadows = LightShadows::None;  // the pole's shadow must not cross the samples
    GameObject& cam = GameObject::Create("Camera");
    cam.transform().setPosition({7, 38, -4});
    cam.transform().setLocalEulerAngles({-90, 0, 0});
    camera_ = &cam.AddComponent<Camera>();
    camera_->fog = false;
    GameObject& ground = GameObject::Create("Ground");
    auto& r = ground.AddComponent<MeshRenderer>();
    r.mesh = "plane";
    r.size = {120, 1, 120};
    r.material.color = Color::rgb255(90, 90, 95);
    r.material.smoothness = 0;
    place("Visual/Lamp", kLampAt);
    place("Visual/Car_Sedan", kCarAt);
  }
  void place(const char* prefab, glm::vec3 at) {
    Json slot = {{"name", prefab}, {"prefab", prefab}, {"position", Json::array({at.x, at.y, at.z})}};
    ASSERT_NE(instantiateObjectJson(slot, "NightLightsTest"), nullptr) << prefab;
  }
  void nightFalls() { GameObject::Create("Level").AddComponent<LevelSetting>(); }
  // The ground's brightness at a world point (sum of the three channels).
  int brightnessAt(const CapturedImage& image, glm::vec3 world) const {
    glm::vec3 p = camera_->WorldToScreenPoint(world);
    EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x < image.width && p.y < image.height) << "sample off screen";
    std::uint32_t c = image.at(int(p.x), image.height - 1 - int(p.y));
    return int(c >> 24) + int((c >> 16) & 255) + int((c >> 8) & 255);
  }
  CapturedImage settle() {
    CapturedImage image;
    for (int i = 0; i < 3; ++i) image = renderFrame();
    return image;
  }
  Camera* camera_ = nullptr;
};

// Under the lamp's head (1.2 m out from its pole), 8 m along from it, and
// where the car's beam, its side and its back are sampled.
const glm::vec3 kUnderLamp = kLampAt + glm::vec3(-1.2f, 0, 0.6f);
const glm::vec3 kBesideLamp = kLampAt + glm::vec3(-1.2f, 0, 8.5f);
const glm::vec3 kAheadNear = kCarAt + glm::vec3(0, 0, -2.2f - 4);
const glm::vec3 kAheadFar = kCarAt + glm::vec3(0, 0, -2.2f - 16);
const glm::vec3 kBesideCar = kCarAt + glm::vec3(6, 0, -2.2f - 4);
const glm::vec3 kBehindCar = kCarAt + glm::vec3(0, 0, 2.2f + 4);

TEST_F(NightLightsPicture, ALampLightsTheGroundUnderItAndNotBesideIt) {
  nightFalls();
  CapturedImage night = settle();
  const int under = brightnessAt(night, kUnderLamp), beside = brightnessAt(night, kBesideLamp);
  EXPECT_GT(under, beside + 90) << "under the lamp " << under << ", 8 m along " << beside;
  const int dark = brightnessAt(night, kLampAt + glm::vec3(-12, 0, 0));
  EXPECT_LE(std::abs(beside - dark), 12) << "8 m along the lamp's light is gone: " << beside << " against " << dark;
}

TEST_F(NightLightsPicture, AHeadlightsBeamReachesTheRoadAheadAndNotBesideOrBehind) {
  nightFalls();
  CapturedImage night = settle();
  const int near = brightnessAt(night, kAheadNear), far = brightnessAt(night, kAheadFar);
  const int beside = brightnessAt(night, kBesideCar), behind = brightnessAt(night, kBehindCar);
  EXPECT_GT(near, beside + 90) << "4 m ahead " << near << ", beside " << beside;
  EXPECT_GT(far, beside + 40) << "16 m ahead " << far << ", beside " << beside;
  EXPECT_LE(std::abs(behind - beside), 12) << "behind the car " << behind << ", beside " << beside;
}

TEST_F(NightLightsPicture, ByDayTheLightsAreOff) {
  CapturedImage day = settle();
  EXPECT_LE(std::abs(brightnessAt(day, kUnderLamp) - brightnessAt(day, kBesideLamp)), 12);
  EXPECT_LE(std::abs(brightnessAt(day, kAheadNear) - brightnessAt(day, kBesideCar)), 12);
}

}  // namespace
