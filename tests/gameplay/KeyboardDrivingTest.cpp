// The level hands the chosen car to the player: held keys drive it on the
// level's own ground, and the end of a level takes the controls away.
#include <gtest/gtest.h>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "platform/core/Input.h"
#include "platform/vehicle/CarController.h"
#include "support/GameWorld.h"

using engine::Input;
using engine::Key;

TEST(KeyboardDriving, HeldKeysDriveTheHandedOverCarUntilTheLevelEnds) {
  gametest::GameWorld g;
  g.startLevel(1, 0);
  g.step(0.6f);  // the car is handed over
  auto* car = g.car().GetComponent<engine::CarController>();
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(car->engineRunning());

  glm::vec3 start = g.car().transform().position();
  Input::setKey(Key::UpArrow, true);
  g.step(3.0f);
  EXPECT_GT(car->currentSpeed(), 15.0f);
  glm::vec3 ahead = g.car().transform().position();
  EXPECT_GT(glm::dot(ahead - start, g.car().transform().forward()), 5.0f) << "it drove forward";
  EXPECT_NEAR(ahead.y, start.y, 0.3f) << "on the ground, not through it";

  Input::setKey(Key::LeftArrow, true);
  float yaw = g.car().transform().eulerAngles().y;
  g.step(1.0f);
  Input::setKey(Key::LeftArrow, false);
  float turned = g.car().transform().eulerAngles().y - yaw;
  if (turned < -180) turned += 360;
  EXPECT_GT(turned, 5.0f) << "left turns the car to its left (yaw up)";

  GameManager::Instance().GameLoose(0);  // the level ends: no more driving
  g.step(1.0f);
  EXPECT_FALSE(car->engineRunning());
  Input::setKey(Key::UpArrow, false);
  Input::reset();
}
