// The objective stays in the part of the picture nothing covers: in every
// camera view a near bay keeps clear of the on-screen controls and of the
// instruction's plate, and the top view shows the road ahead of the car.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/CameraViews.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/aids/InstructionPlate.h"
#include "gameplay/aids/ObjectiveOnScreen.h"
#include "platform/core/Screen.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "support/GameWorld.h"

using gametest::GameWorld;

namespace {

const char* const kControls[] = {"Canvas/Controls/Buttons/ArrowLeft", "Canvas/Controls/Buttons/ArrowRight",
                                 "Canvas/Controls/PedalBrake", "Canvas/Controls/PedalGas", "Canvas/Controls/Nitro"};

using objective_on_screen::overlap;

std::string rectText(const engine::Rect& r) {
  return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
         std::to_string(int(r.height));
}

// Stands the car at `at` (metres from the bay, in the bay's frame of the level: x across the road) facing `heading`.
void standCar(GameWorld& g, glm::vec3 at, float headingDegrees) {
  at.y = g.car().transform().position().y;
  g.car().transform().setPositionAndRotation(at, glm::angleAxis(glm::radians(headingDegrees), glm::vec3(0, 1, 0)));
  g.body().setVelocity(glm::vec3(0.0f));
  g.holdStill(2.5f);  // the camera and its framing settle
}

}  // namespace

TEST(CameraViewsFraming, ANearBayStaysClearOfTheControlsAndThePlateInEveryView) {
  // Level 1's right bay (at x 6.25, z -55) and left bay (x -6.25, z -75),
  // with the car on the road before them, beside them and backing towards them.
  struct Case {
    const char* what;
    int objectiveDone;  // objectives already done
    glm::vec3 car;
    float heading;
  };
  const Case cases[] = {
      {"before the right bay", 1, {0.5f, 0, -46}, 0},
      {"beside the right bay", 1, {0, 0, -55}, 0},
      {"nosing into the right bay", 1, {2.5f, 0, -53}, -60},
      {"past the left bay, to back in", 2, {1.0f, 0, -80}, 30},
  };
  for (int view = 0; view < CameraViews::kViewCount; ++view) {
    GameWorld g({{CameraViews::kPrefKey, engine::PrefValue(view)}});
    g.startLevel(1, 0);
    g.step(0.7f);
    auto& objectives = g.controller().level()->Objectives;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(CameraViews::labelKey(CameraView(view))) + ", " + c.what);
      // The objectives before this one done, as the controller would.
      while (g.controller().FinishCount <= c.objectiveDone) {
        g.controller().ActivateFinishPoint();
      }
      engine::GameObject* bay = objective_on_screen::currentZone();
      ASSERT_EQ(bay, objectives[size_t(c.objectiveDone)].FinishPoint.get());
      standCar(g, c.car, c.heading);
      auto seen = objective_on_screen::screenBounds(*engine::Camera::main(), objective_on_screen::corners(*bay));
      ASSERT_TRUE(seen) << "the bay is behind the camera";
      engine::Rect screen{0, 0, float(engine::Screen::width()), float(engine::Screen::height())};
      EXPECT_TRUE(overlap(*seen, screen)) << "the bay is out of the picture: " << rectText(*seen);
      auto& ui = g.world.system<engine::UiSystem>();
      for (const char* control : kControls) {
        auto covered = ui.screenRect(g.object(control));
        ASSERT_TRUE(covered);
        EXPECT_FALSE(overlap(*seen, *covered)) << control << " " << rectText(*covered) << " covers the bay "
                                               << rectText(*seen);
      }
      auto plate = ui.screenRect(g.object("Canvas/HUD/InstructionPlate"));
      ASSERT_TRUE(plate);
      EXPECT_FALSE(overlap(*seen, *plate)) << "the plate " << rectText(*plate) << " covers the bay " << rectText(*seen);
    }
  }
}

TEST(CameraViewsFraming, TheTopViewShowsTheCarAndTheRoadAheadOfIt) {
  GameWorld g({{CameraViews::kPrefKey, engine::PrefValue(int(CameraView::TopDown))}});
  g.startLevel(1, 0);
  g.step(2.0f);
  engine::Camera& camera = *engine::Camera::main();
  const engine::Transform& car = g.car().transform();
  const float high = float(engine::Screen::height());
  glm::vec3 carOnScreen = camera.WorldToScreenPoint(car.position());
  glm::vec3 ahead = camera.WorldToScreenPoint(car.position() + car.forward() * 12.0f);
  EXPECT_LT(carOnScreen.y, high / 2) << "the car sits in the lower half, the view looks ahead";
  EXPECT_GT(carOnScreen.y, high / 4) << "clear of the bottom controls";
  EXPECT_GT(ahead.y, carOnScreen.y + high / 5);
  EXPECT_LT(ahead.y, high) << "twelve metres of road ahead are in the picture";
  // Not so close that the car fills the picture: it takes under a fifth of its height.
  glm::vec3 nose = camera.WorldToScreenPoint(car.TransformPoint({0, 0, -2.1f}));
  glm::vec3 tail = camera.WorldToScreenPoint(car.TransformPoint({0, 0, 2.1f}));
  EXPECT_LT(nose.y - tail.y, high / 5);
}
