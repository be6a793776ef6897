// Camera matrices follow the column-vector convention and the engine's axes
// (the camera looks along its -Z); screen points have the origin bottom left.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace {

using namespace engine;

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::setSize(1280, 720); }
  World world;
};

TEST_F(CameraTest, PointsProjectWhereTheCameraLooks) {
  GameObject& g = GameObject::Create("Camera");
  auto& cam = g.AddComponent<Camera>();
  g.transform().setPosition({3, 2, 10});
  g.transform().setEulerAngles({0, 90, 0});  // yawed left: now looking along -X

  struct Row {
    glm::vec3 world;
    float expectX, expectY;  // pixels, or <0 for "just check the side"
    const char* what;
  } rows[] = {
      {{3 - 20, 2, 10}, 640, 360, "straight ahead"},
      {{3 - 5, 2, 10}, 640, 360, "near, straight ahead"},
      {{3 - 20, 2, 10 - 4}, -1, 360, "to the camera's right"},
      {{3 - 20, 2 + 4, 10}, 640, -1, "above"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    glm::vec3 s = cam.WorldToScreenPoint(r.world);
    glm::vec4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix() * glm::vec4(r.world, 1);
    EXPECT_GT(clip.w, 0) << "in front of the camera";
    EXPECT_NEAR(s.z, 3 - r.world.x, 1e-4f) << "distance along the view";
    if (r.expectX >= 0) EXPECT_NEAR(s.x, r.expectX, 0.01f);
    else EXPECT_GT(s.x, 640);
    if (r.expectY >= 0) EXPECT_NEAR(s.y, r.expectY, 0.01f);
    else EXPECT_GT(s.y, 360);
  }
  EXPECT_LT(cam.WorldToScreenPoint({3 + 5, 2, 10}).z, 0) << "behind the camera";
}

TEST_F(CameraTest, MatricesAreColumnVectorOpenGlClipSpace) {
  GameObject& g = GameObject::Create("Camera");
  auto& cam = g.AddComponent<Camera>();
  cam.nearClipPlane = 0.5f;
  cam.farClipPlane = 100;
  g.transform().setPosition({0, 0, 0});
  glm::mat4 view = cam.worldToCameraMatrix();
  glm::mat4 proj = cam.projectionMatrix();
  // Translation lives in the last column; the view of an unrotated camera at the origin is identity.
  EXPECT_EQ(view, glm::mat4(1.0f));
  EXPECT_FLOAT_EQ(proj[3][2], -2.0f * 100 * 0.5f / (100 - 0.5f));
  EXPECT_FLOAT_EQ(proj[2][3], -1.0f);
  // Near and far planes land on -1 and +1 depth.
  for (auto [z, ndcZ] : {std::pair{-0.5f, -1.0f}, std::pair{-100.0f, 1.0f}}) {
    glm::vec4 c = proj * view * glm::vec4(0, 0, z, 1);
    EXPECT_NEAR(c.z / c.w, ndcZ, 1e-4f);
  }
  // A moved camera's view undoes its move; its scale does not shrink the world.
  g.transform().setPosition({1, 2, 3});
  g.transform().setLocalScale({2, 2, 2});
  glm::vec4 p = cam.worldToCameraMatrix() * glm::vec4(1, 2, 2, 1);
  EXPECT_NEAR(glm::distance(glm::vec3(p), glm::vec3(0, 0, -1)), 0, 1e-5f);
}

TEST_F(CameraTest, ScreenPointToRayGoesBackThroughThePixel) {
  GameObject& g = GameObject::Create("Camera");
  auto& cam = g.AddComponent<Camera>();
  g.transform().setPosition({0, 5, 8});
  g.transform().setEulerAngles({-30, 20, 0});
  glm::vec3 target(2, 0, -3);
  glm::vec3 s = cam.WorldToScreenPoint(target);
  Ray ray = cam.ScreenPointToRay({s.x, s.y});
  glm::vec3 onRay = ray.origin + ray.direction * glm::dot(target - ray.origin, ray.direction);
  EXPECT_NEAR(glm::distance(onRay, target), 0, 1e-3f);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCamera) {
  GameObject& a = GameObject::Create("A");
  a.AddComponent<Camera>();
  GameObject& b = GameObject::Create("B");
  auto& tagged = b.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), a.GetComponent<Camera>()) << "without a tag, the first";
  b.setTag("MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.setEnabled(false);
  EXPECT_EQ(Camera::main(), a.GetComponent<Camera>());
  a.SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
