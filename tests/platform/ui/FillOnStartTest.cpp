// The authored fill sweep (loading bars): from its start value to its end over
// its duration, and a clear warning when there is no picture to fill.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/FillOnStart.h"

using namespace engine;

TEST(FillOnStart, SweepsTheImageOverItsDurationAndWarnsWithoutOne) {
  World world;
  GameObject& bar = GameObject::Create("bar");
  Image& image = bar.AddComponent<Image>();
  image.fillAmount = 0.7f;
  auto& fill = bar.AddComponent<FillOnStart>();
  fill.duration = 2.0f;
  world.frame(1.0f / 60);
  EXPECT_LT(image.fillAmount, 0.05f);
  world.runSeconds(1.0f, 1.0f / 60);
  EXPECT_NEAR(image.fillAmount, 0.5f, 0.05f);  // halfway through an in-out ease
  world.runSeconds(1.2f, 1.0f / 60);
  EXPECT_FLOAT_EQ(image.fillAmount, 1.0f);

  LogCapture log;
  GameObject::Create("bare").AddComponent<FillOnStart>();
  world.frame(1.0f / 60);
  EXPECT_TRUE(log.contains("FillOnStart on 'bare' needs an Image on the same object"));
}
