// The frame's system phases and the fixed-step count in whole ticks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> ran;

template <Phase P>
class PhaseProbe : public System {
 public:
  Phase phase() const override { return P; }
  void lateUpdate() override { ran.push_back("late " + std::to_string(int(P))); }
  void render() override { ran.push_back("render " + std::to_string(int(P))); }
};

// Another system that claims a phase already taken.
class TweensAgain : public System {
 public:
  Phase phase() const override { return Phase::Tweens; }
};

class StepCounter : public Component {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

}  // namespace

TEST(Phases, SystemsRunInPhaseOrderWhateverOrderTheyWereCreatedIn) {
  World world;
  world.system<PhaseProbe<Phase::Rendering>>();
  world.system<PhaseProbe<Phase::Audio>>();
  world.system<PhaseProbe<Phase::HostMessages>>();
  ran.clear();
  world.frame(0.02f);
  const int host = int(Phase::HostMessages), audio = int(Phase::Audio), rendering = int(Phase::Rendering);
  std::vector<std::string> expected = {"late " + std::to_string(host), "late " + std::to_string(audio),
                                       "late " + std::to_string(rendering), "render " + std::to_string(host),
                                       "render " + std::to_string(audio), "render " + std::to_string(rendering)};
  EXPECT_EQ(ran, expected);
}

TEST(Phases, TwoSystemsCannotShareAPhase) {
  World world;
  world.system<PhaseProbe<Phase::Tweens>>();
  EXPECT_THROW(world.system<TweensAgain>(), std::logic_error);
  world.frame(0.02f);  // the first one still runs
}

// Frame times that are not a whole number of fixed steps, and long runs, give
// exactly as many steps as the game time fed holds.
TEST(FixedTicks, StepsAreTheWholeStepsOfTheGameTimeFed) {
  struct Case {
    float frame;
    int frames;
    int steps;
  };
  const Case cases[] = {
      {1.0f / 60, 6, 5},               // 0.1 s
      {1.0f / 60, 100000, 83333},      // 1,666.67 s: no drift over a long session
      {0.07f, 2, 7},                   // 0.14 s, though 0.07f is a little under 0.07
      {0.02f, 50, 50},
      {0.03f, 3, 4},                   // 0.09 s
      {1.0f / 30, 3, 5},
      {0.005f, 3, 0},
      {0.005f, 4, 1},
  };
  for (const Case& c : cases) {
    World world;
    auto& counter = world.createObject("counter").AddComponent<StepCounter>();
    for (int i = 0; i < c.frames; ++i) world.frame(c.frame);
    EXPECT_EQ(counter.steps, c.steps) << c.frames << " frames of " << c.frame << " s";
    EXPECT_NEAR(Time::clock().fixedTime, c.steps * 0.02, 1e-6 * c.steps + 1e-9);
  }
}

TEST(WorldClock, EachWorldKeepsItsOwnTime) {
  World first;
  first.runFrames(30, 0.02f);
  Time::setTimeScale(0.5f);
  {
    World second;  // a second world starts at zero and leaves the first alone
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    second.runFrames(10, 0.02f);
    first.frame(0.02f);  // the first world's frame advances only its own clock
    EXPECT_NEAR(first.clock().time, 0.61, 1e-6);
    EXPECT_NEAR(first.clock().unscaledTime, 0.62, 1e-6);
    EXPECT_EQ(first.clock().frameCount, 31);
    EXPECT_NEAR(second.clock().time, 0.2, 1e-6);
    EXPECT_EQ(second.clock().frameCount, 10);
  }
  EXPECT_NEAR(Time::time(), 0.61f, 1e-6f);
  EXPECT_EQ(Time::timeScale(), 0.5f);
}
