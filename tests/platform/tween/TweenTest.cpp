/*
 * Runs tweens of an object's scale and an image's fill through a world in steps of 0.05 seconds
 * and checks the values they reach. A test starts a tween through Tweens, lets time pass with
 * run() or single frames, and then reads the target itself. Tweens follow the time scale unless
 * set to real time; the two tests that stop time put the scale back to 1 before they end.
 * Tweens::activeCount() shows whether finished, killed or orphaned tweens have gone.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"

using engine::GameObject;
using engine::LoopType;
using engine::Tweens;

class TweenTest : public ::testing::Test {
 protected:
  void run(float seconds) { world_.runSeconds(seconds, 0.05f); }
  float scaleX() const { return box_.transform().localScale().x; }

  // Declared before box_, because members are built in this order and the box needs a world to be
  // created in.
  engine::World world_;
  GameObject& box_ = GameObject::Create("Box");
};

TEST_F(TweenTest, ScaleMovesInGameTimeAndStandsStillWhilePaused) {
  Tweens::scaleTo(box_.transform(), glm::vec3(3.0f), 1.0f);
  run(0.5f);
  // Halfway from 1 to 3. The later run of 0.6 seconds goes past the end on purpose, so an
  // overshoot would show.
  EXPECT_NEAR(scaleX(), 2.0f, 1e-4);
  engine::Time::setTimeScale(0.0f);
  run(1.0f);
  EXPECT_NEAR(scaleX(), 2.0f, 1e-4);
  engine::Time::setTimeScale(1.0f);
  run(0.6f);
  EXPECT_FLOAT_EQ(scaleX(), 3.0f) << "ends exactly on the target";
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, LoopCountsAndBackAndForth) {
  struct Case {
    int loops;
    LoopType type;
    float at, expected;  // scale after `at` seconds of 1-second cycles from 1 to 2
  };
  // Yoyo turns every second cycle round: at 1.75 it is three quarters through the second, so 2 -
  // 0.75 = 1.25. It therefore ends at 2 after three cycles but at 1 after two. Restart begins each
  // cycle at 1 again, and -1 never ends.
  const Case cases[] = {
      {3, LoopType::Yoyo, 1.5f, 1.5f},    {3, LoopType::Yoyo, 1.75f, 1.25f}, {3, LoopType::Yoyo, 5.0f, 2.0f},
      {2, LoopType::Yoyo, 5.0f, 1.0f},    {2, LoopType::Restart, 1.25f, 1.25f}, {2, LoopType::Restart, 5.0f, 2.0f},
      {-1, LoopType::Yoyo, 10.5f, 1.5f},
  };
  for (const Case& c : cases) {
    // Each case must begin at 1 with no older tween running; those checked mid-cycle are still
    // active when the next case starts.
    box_.transform().setLocalScale(glm::vec3(1.0f));
    Tweens::kill(&box_.transform());
    Tweens::scaleTo(box_.transform(), glm::vec3(2.0f), 1.0f)->SetLoops(c.loops, c.type);
    run(c.at);
    EXPECT_NEAR(scaleX(), c.expected, 1e-3) << "loops " << c.loops << " at " << c.at;
  }
  EXPECT_EQ(Tweens::activeCount(), 1) << "only the endless one still runs";
}

TEST_F(TweenTest, KillStopsInPlaceOrJumpsToTheEnd) {
  auto endless = Tweens::scaleTo(box_.transform(), glm::vec3(2.0f), 1.0f);
  endless->SetLoops(-1, LoopType::Yoyo);
  run(0.5f);
  EXPECT_EQ(Tweens::kill(&box_.transform()), 1);
  run(0.5f);
  EXPECT_NEAR(scaleX(), 1.5f, 1e-3);
  EXPECT_FALSE(endless->isActive());

  int done = 0;
  Tweens::scaleTo(box_.transform(), glm::vec3(4.0f), 1.0f)->OnComplete([&] { ++done; });
  run(0.2f);
  // No frame runs after this call, so both the jump to 4 and the callback must happen inside it.
  Tweens::kill(&box_.transform(), /*complete=*/true);
  EXPECT_FLOAT_EQ(scaleX(), 4.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, PunchSwingsAroundTheRestAndComesBackToIt) {
  box_.transform().setLocalScale(glm::vec3(1.0f));
  Tweens::punchScale(box_.transform(), glm::vec3(0.5f), 1.0f, 4, /*elasticity=*/0.0f);
  float highest = 1.0f, lowest = 1.0f;
  // Nineteen frames cover 0.95 seconds, so only the swing is sampled; the run after the loop
  // crosses the end at 1 second.
  for (int i = 0; i < 19; ++i) {
    world_.frame(0.05f);
    highest = std::max(highest, scaleX());
    lowest = std::min(lowest, scaleX());
  }
  EXPECT_GT(highest, 1.2f);
  EXPECT_GE(lowest, 1.0f) << "no elasticity: it never swings back past the rest";
  run(0.2f);
  EXPECT_FLOAT_EQ(scaleX(), 1.0f);
}

TEST_F(TweenTest, RealTimeFillKeepsGoingWhileTheGameIsStopped) {
  auto& image = box_.AddComponent<engine::Image>();
  image.fillAmount = 0.0f;
  Tweens::fillTo(image, 0.75f, 2.5f)->SetRealTime();
  engine::Time::setTimeScale(0.0f);
  run(1.25f);
  // Half of the 2.5 seconds has passed, so the fill is half of 0.75.
  EXPECT_NEAR(image.fillAmount, 0.375f, 1e-3);
  run(1.5f);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.75f);
  engine::Time::setTimeScale(1.0f);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedIsDropped) {
  GameObject& other = GameObject::Create("Other");
  Tweens::scaleTo(other.transform(), glm::vec3(2.0f), 1.0f);
  GameObject::Destroy(&other);
  run(0.2f);
  EXPECT_EQ(Tweens::activeCount(), 0);
}
