// The pulsing button (its bounds, its step rate, the hand-over to the stored
// animation when the game is paused or slowed) and the reward prop that hides
// for half a minute after a press.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Widgets.h"
#include "rewards/ButtonScaleEff.h"
#include "rewards/GameReward.h"
#include "rewards/WheelTestSupport.h"
#include "support/AssetRoots.h"

namespace {

using wheeltest::WheelWorld;

// Callers create a WheelWorld first, and the returned reference is good only while that world
// lives. The button and the animator are added before the effect, so it finds them when it wakes
// on SetActive(true).
ButtonScaleEff& pulsingButton(float lo = 1, float hi = 1.4f) {
  engine::GameObject& g = engine::GameObject::Create("FreeSpinButton");
  g.AddComponent<engine::Button>();
  g.AddComponent<engine::Animator>();
  g.SetActive(false);  // the bounds are authored before it wakes
  auto& e = g.AddComponent<ButtonScaleEff>();
  e.scaleStartValue = lo;
  e.scaleEndValue = hi;
  g.SetActive(true);
  return e;
}

float scaleX(const ButtonScaleEff& e) { return e.transform().localScale().x; }

TEST(ButtonScaleEff, PulsesBetweenItsBoundsOneStepPerFrameAtMost) {
  WheelWorld w;
  ButtonScaleEff& e = pulsingButton();
  // Both extremes start outside the pulse's range, so the first sample replaces them.
  float lo = 9, hi = 0, last = scaleX(e);
  int steps = 0;
  // Going from 1 to 1.4 takes 40 steps of 0.01 and a full pulse 80, so 240 frames cover about
  // three pulses.
  for (int f = 0; f < 60 * 4; ++f) {
    w.frames(1);
    float now = scaleX(e);
    float d = std::abs(now - last);
    // A frame either leaves the scale alone or moves it by one 0.01 step in either direction; the
    // tolerance absorbs float rounding.
    EXPECT_TRUE(d < 1e-4f || std::abs(d - 0.01f) < 1e-4f) << "frame " << f << " moved by " << d;
    steps += d > 1e-4f;
    lo = std::min(lo, now);
    hi = std::max(hi, now);
    last = now;
    EXPECT_FLOAT_EQ(e.transform().localScale().y, now) << "the pulse is uniform";
  }
  // The pulse moves in steps, so it may turn just short of a bound or slightly past it.
  EXPECT_GE(hi, 1.39f);
  EXPECT_LE(hi, 1.43f);
  EXPECT_LE(lo, 1.01f);
  EXPECT_GE(lo, 0.97f);
  // The script and the animator would both write the scale, so the animator is off while the
  // script pulses.
  EXPECT_FALSE(e.animator()->enabled());
  EXPECT_GT(steps, 200) << "one step in each 1/60 s frame";
}

TEST(ButtonScaleEff, StepsNoFasterThanItsIntervalOnFastFrames) {
  WheelWorld w;
  ButtonScaleEff& e = pulsingButton();
  float last = scaleX(e);
  int steps = 0;
  for (int f = 0; f < 240; ++f) {  // one second at 240 frames a second
    w.world.frame(1.0f / 240);
    steps += std::abs(scaleX(e) - last) > 1e-4f;
    last = scaleX(e);
  }
  // Four frames of 1/240 s make 0.0167 s, the first total past 0.015 s. A timer that restarts from
  // zero thus gives 60 steps, and one that keeps the remainder about 66; both fit the limits.
  EXPECT_LE(steps, 67);  // 1 / 0.015
  EXPECT_GE(steps, 55);
}

TEST(ButtonScaleEff, BadBoundsAreReportedAndTheDefaultsApply) {
  WheelWorld w;
  engine::LogCapture log;
  // The start lies above the end, which is refused. The capture is already running because the
  // report comes as the effect wakes.
  ButtonScaleEff& e = pulsingButton(1.5f, 1.2f);
  EXPECT_EQ(log.count("缩放参数错误，请重新设置"), 1);
  // Both bounds are replaced, including one that would be usable alone.
  EXPECT_FLOAT_EQ(e.scaleStartValue, 1.0f);
  EXPECT_FLOAT_EQ(e.scaleEndValue, 1.4f);
  float hi = 0;
  for (int f = 0; f < 60 * 2; ++f) {
    w.frames(1);
    hi = std::max(hi, scaleX(e));
  }
  EXPECT_GE(hi, 1.39f);
  EXPECT_LE(hi, 1.43f);
}

TEST(ButtonScaleEff, EnabledWhilePausedTheAnimatorPulsesInRealTime) {
  WheelWorld w;
  // Set before the button is created, because the choice between script and animator is made when
  // the effect is enabled.
  engine::Time::setTimeScale(0);
  ButtonScaleEff& e = pulsingButton();
  ASSERT_TRUE(e.animator()->enabled());
  EXPECT_EQ(e.animator()->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
  float lo = 9, hi = 0;
  for (int f = 0; f < 60; ++f) {
    w.frames(1);
    lo = std::min(lo, scaleX(e));
    hi = std::max(hi, scaleX(e));
  }
  EXPECT_GT(hi - lo, 0.05f) << "it moves although game time stands still";
}

TEST(ButtonScaleEff, PausingFreezesTheScriptedPulseAndSlowingHandsItOverUntilReEnabled) {
  WheelWorld w;
  ButtonScaleEff& e = pulsingButton();
  // About 18 steps bring the scale near 1.18, well away from a turning point, so the later change
  // cannot cancel out.
  w.step(0.3f);
  engine::Time::setTimeScale(0);
  float frozen = scaleX(e);
  w.step(0.5f);
  EXPECT_FLOAT_EQ(scaleX(e), frozen);
  // A full pause is not a slowdown: the script just waits and keeps control.
  EXPECT_FALSE(e.animator()->enabled());
  engine::Time::setTimeScale(1);
  w.step(0.1f);
  EXPECT_NE(scaleX(e), frozen) << "the pulse goes on when the game resumes";
  // A scale between 0 and 1 is what hands the pulse to the animator.
  engine::Time::setTimeScale(0.5f);
  w.step(0.1f);
  EXPECT_TRUE(e.animator()->enabled());
  engine::Time::setTimeScale(1);
  w.step(0.5f);
  EXPECT_TRUE(e.animator()->enabled()) << "a time scale back at 1 does not bring the script back";
  // Enabling the effect again repeats the choice, now at normal speed, and the script takes over.
  e.setEnabled(false);
  e.setEnabled(true);
  EXPECT_FALSE(e.animator()->enabled());
}

TEST(ButtonScaleEff, AMissingControllerIsReportedAndTheScriptedPulseGoesOn) {
  WheelWorld w;
  engine::LogCapture log;
  ButtonScaleEff* pulsing = nullptr;
  {
    // Only the wheel fixture can be searched inside this block, so the controller asset is not
    // found.
    gametest::ScopedAssetRoots wheelFixtureOnly({CARPARK_FIXTURE_DIR "/wheel"}, gametest::ScopedAssetRoots::Only);
    // A controller cached by an earlier test would otherwise be served in spite of the narrowed
    // roots.
    engine::AnimatorController::clearCache();
    pulsing = &pulsingButton();
  }
  // Cleared again so that nothing cached under the narrowed roots reaches later lookups.
  engine::AnimatorController::clearCache();
  ButtonScaleEff& e = *pulsing;
  EXPECT_EQ(log.count("Resources 未找到指定 AnimatorController "), 1);
  EXPECT_EQ(e.animator()->runtimeAnimatorController(), nullptr);
  // The slowdown that normally hands the pulse over; with no controller to play, the script has to
  // keep going.
  engine::Time::setTimeScale(0.5f);
  float before = scaleX(e);
  w.step(0.5f);
  EXPECT_FALSE(e.animator()->enabled());
  EXPECT_NE(scaleX(e), before);
}

TEST(GameReward, APressHidesThePropForThirtySecondsOfGameTime) {
  WheelWorld w;
  engine::GameObject& prop = engine::GameObject::Create("Gift");
  engine::GameObject& a = engine::GameObject::Create("FreeCoins");
  engine::GameObject& b = engine::GameObject::Create("FreeSpin");
  engine::GameObject& holder = engine::GameObject::Create("Props");
  auto& reward = holder.AddComponent<GameReward>();
  reward.RewardProps = prop.handle();
  reward.btns = {engine::Handle<engine::Button>(&a.AddComponent<engine::Button>()),
                 engine::Handle<engine::Button>(&b.AddComponent<engine::Button>())};
  // Lets the component start and attach to its buttons before one is clicked.
  w.frames(1);
  a.GetComponent<engine::Button>()->click();
  EXPECT_FALSE(prop.activeSelf());
  EXPECT_TRUE(reward.isShow);
  w.step(10.0f);
  // Pressed 10 s into the wait. Had it restarted the count, the prop would return at 40 s and the
  // last check would fail.
  b.GetComponent<engine::Button>()->click();  // changes nothing
  engine::Time::setTimeScale(0);
  w.step(20.0f);  // game time stands still
  engine::Time::setTimeScale(1);
  // 10 + 19.9 = 29.9 s of game time, still hidden; the next 0.2 s passes 30. The 20 s under pause
  // add nothing.
  w.step(19.9f);
  EXPECT_FALSE(prop.activeSelf());
  w.step(0.2f);
  EXPECT_TRUE(prop.activeSelf()) << "30 s of game time after the first press";
  EXPECT_FALSE(reward.isShow);
  // The counter is back at zero, so a later press waits the full time again.
  EXPECT_FLOAT_EQ(reward.time, 0.0f);
}

}  // namespace
