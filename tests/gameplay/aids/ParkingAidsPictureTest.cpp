// The top-down view in a real window while the car backs up: the guide lines
// are drawn on the ground behind the car, green with room to spare, red with
// a wall just behind it.
#include <gtest/gtest.h>

#include "gameplay/CameraViews.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/aids/ObjectiveMarker.h"
#include "gameplay/aids/ReverseAids.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowFixture.h"
#include "platform/vehicle/CarController.h"
#include "support/GameWorld.h"

namespace {

struct AidsRgb {
  int r, g, b;
};

class ParkingAidsPicture : public rendertest::WindowTest {
 protected:
  // Big enough that lines a hand wide are a few pixels across.
  void SetUp() override { openWindow(640, 360); }

  // The renderer joins only for the frames that are looked at: driving up to
  // them headless keeps the test quick on a slow software rasterizer.
  engine::CapturedImage draw(gametest::GameWorld& g) {
    g.world.system<engine::Renderer>();
    backend_->pumpEvents();
    g.world.frame(gametest::GameWorld::kFrame);
    engine::CapturedImage image = engine::captureFramebuffer(engine::Screen::width(), engine::Screen::height());
    backend_->present();
    return image;
  }
  static AidsRgb aidsPixelAt(const engine::CapturedImage& image, glm::vec3 world) {
    glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    std::uint32_t p = image.at(int(screen.x), image.height - 1 - int(screen.y));
    return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
  }
};

TEST_F(ParkingAidsPicture, TopDownViewShowsTheGuideLinesGreenThenRedAsAWallNears) {
  gametest::GameWorld g({{CameraViews::kPrefKey, engine::PrefValue(int(CameraView::TopDown))}});
  g.startLevel(1, 0);
  g.step(0.7f);
  engine::GameObject& car = g.car();
  auto& drive = *car.GetComponent<engine::CarController>();
  auto& aids = *g.object("ParkingAids").GetComponent<ReverseAids>();
  drive.setInput({-0.15f, 0.6f, 0, false, false});  // backing up, wheels turned right
  g.step(0.6f);
  ASSERT_TRUE(aids.linesShown());
  engine::CapturedImage image = draw(g);
  ASSERT_FALSE(image.empty());
  if (const char* keep = std::getenv("CARPARK_KEEP_PICTURE")) engine::writePng(keep, image);
  ASSERT_GT(glm::dot(engine::Camera::main()->transform().forward(), glm::vec3(0, -1, 0)), 0.99f);

  // On the left line's last stretch: green. On the road between the lines: grey.
  const std::vector<glm::vec3>& left = aids.leftLine();
  ASSERT_GE(left.size(), 2u);
  AidsRgb line = aidsPixelAt(image, (left[left.size() - 1] + left[left.size() - 2]) / 2.0f);
  EXPECT_GT(line.g, line.r + 40) << line.r << "," << line.g << "," << line.b;
  EXPECT_GT(line.g, line.b + 40) << line.r << "," << line.g << "," << line.b;
  auto* box = car.GetComponent<engine::BoxCollider>();
  float bumper = box->center.z + box->size.z / 2;
  // Beside the road's centre line, just behind the bumper.
  glm::vec3 between = car.transform().TransformPoint({0.45f, 0, bumper + 0.5f});
  AidsRgb road = aidsPixelAt(image, between);
  EXPECT_LT(std::abs(road.r - road.g) + std::abs(road.g - road.b), 40) << road.r << "," << road.g << "," << road.b;

  // A wall half a metre behind the bumper turns the lines red.
  engine::GameObject& wall = engine::GameObject::Create("TestWall");
  wall.transform().setPositionAndRotation(car.transform().TransformPoint({0, 1, bumper + 0.7f}), car.transform().rotation());
  wall.AddComponent<engine::BoxCollider>().size = {6, 2, 0.4f};
  drive.setInput({-0.05f, 0, 0, false, false});
  g.step(0.3f);
  ASSERT_EQ(aids.band(), parking_aids::GuideBand::Red);
  image = draw(g);
  // The left line, now ending short of the wall.
  ASSERT_GE(left.size(), 2u);
  AidsRgb near = aidsPixelAt(image, left[left.size() / 2]);
  EXPECT_GT(near.r, near.g + 60) << near.r << "," << near.g << "," << near.b;
  EXPECT_GT(near.r, near.b + 60) << near.r << "," << near.g << "," << near.b;
  if (const char* keep = std::getenv("CARPARK_KEEP_RED_PICTURE")) engine::writePng(keep, image);
}

// Through the first gate of level 1 the next objective is a bay 25 m on: its
// beacon stands out green over the lot in the chase view.
TEST_F(ParkingAidsPicture, TheNextBaysBeaconStandsOutFromWhereTheObjectiveStarts) {
  gametest::GameWorld g;
  g.startLevel(1, 0);
  g.step(0.6f);
  engine::GameObject& gate = *g.controller().level()->Objectives[0].FinishPoint;
  g.driveInto(gate);
  g.holdStill(1.0f);  // the chase camera settles behind the car
  auto& marker = *g.object("ParkingAids").GetComponent<ObjectiveMarker>();
  ASSERT_EQ(marker.target(), g.controller().level()->Objectives[1].FinishPoint.get());
  engine::CapturedImage image = draw(g);
  ASSERT_FALSE(image.empty());
  if (const char* keep = std::getenv("CARPARK_KEEP_BEACON_PICTURE")) engine::writePng(keep, image);
  // The wide part of the arrow's head, over the bay.
  glm::vec3 head = marker.beacon()->transform().Find("Arrow/Head")->TransformPoint({0, -0.3f, 0});
  glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(head);
  ASSERT_GT(screen.z, 0) << "in front of the camera";
  ASSERT_TRUE(screen.x >= 0 && screen.x < image.width && screen.y >= 0 && screen.y < image.height) << "on screen";
  AidsRgb c = aidsPixelAt(image, head);
  EXPECT_GT(c.g, c.r + 50) << c.r << "," << c.g << "," << c.b;
  EXPECT_GT(c.g, c.b + 30) << c.r << "," << c.g << "," << c.b;
}

}  // namespace
