// The animator and its controller resource: what the loader accepts and
// refuses, how a curve reads between its keys, and playing in game or real time.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// The name passed here is what error messages must start with, which the refusal test relies on.
std::shared_ptr<AnimatorController> parsed(const std::string& text, std::vector<std::string>& errors) {
  return AnimatorController::parse(text, "Pulse.json", errors);
}

// The linear curve at 0.25 is halfway from 1 to 2, so 1.5. The smooth one eases with u * u * (3 -
// 2u): at 0.25 u is (0.25 - 0.2) / 0.4 = 0.125, which gives 0.04296875 and, times 40, 1.71875.
// Before the first key and after the last, the nearest key's value holds, hence 0 at time 0 and 40
// at time 1.
TEST(AnimatorController, ReadsCurvesAndTheirValuesBetweenKeys) {
  std::vector<std::string> errors;
  auto c = parsed(R"({"length": 1, "loop": true, "curves": [
      {"property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 2}, {"time": 1, "value": 1}]},
      {"property": "rotation.z", "smooth": true, "keys": [{"time": 0.2, "value": 0}, {"time": 0.6, "value": 40}]}]})",
                  errors);
  ASSERT_TRUE(c) << (errors.empty() ? "" : errors[0]);
  const AnimationCurve &linear = c->curves[0], &smooth = c->curves[1];
  struct {
    float t, linear, smooth;
  } cases[] = {{0, 1, 0}, {0.25f, 1.5f, 1.71875f}, {0.4f, 1.8f, 20}, {0.5f, 2, 33.75f}, {0.75f, 1.5f, 40}, {1, 1, 40}};
  for (auto k : cases) {
    EXPECT_NEAR(linear.evaluate(k.t), k.linear, 1e-5f) << k.t;
    EXPECT_NEAR(smooth.evaluate(k.t), k.smooth, 1e-4f) << k.t;
  }
}

// A refusal means a null result plus a first error that names the file and the field. The curve
// cases leave out the length and still get an error about the curve, so a missing length is
// accepted while 0 or a text is not.
TEST(AnimatorController, RefusesWhatItCannotPlayNamingTheField) {
  struct {
    const char* text;
    const char* error;  // part of the first error
  } cases[] = {
      {R"({"length": 0, "curves": []})", "field 'length': must be above 0"},
      {R"({"curves": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]})", "curves[0].property': unknown property 'colour'"},
      {R"({"curves": [{"property": "scale", "keys": []}]})", "curves[0].keys': needs at least one key"},
      {R"({"curves": [{"property": "scale", "keys": [{"time": 0.5, "value": 1}, {"time": 0.1, "value": 2}]}]})",
       "curves[0].keys[1]': keys must be in rising time"},
      {R"({"length": "long"})", "length"},
      {R"({"length": 1,)", "malformed JSON"},
  };
  for (auto& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(parsed(c.text, errors)) << c.text;
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the file name.
    EXPECT_EQ(errors[0].rfind("Pulse.json", 0), 0u) << errors[0];
  }
}

TEST(AnimatorController, LoadsByResourcePathOnceAndAMissingOneIsNull) {
  std::vector<std::string> roots = Resources::assetRoots();
  Resources::setAssetRoots({std::string(CARPARK_FIXTURE_DIR) + "/anim"});
  // Clips are cached by path, so one loaded under other roots could be returned here; the cache is
  // cleared again at the end for the tests that follow.
  AnimatorController::clearCache();
  auto clip = AnimatorController::load("Clips/Bounce");
  ASSERT_TRUE(clip);
  EXPECT_FALSE(clip->loop);
  EXPECT_EQ(AnimatorController::load("Clips/Bounce"), clip) << "cached";
  EXPECT_EQ(AnimatorController::load("Clips/NoSuchThing"), nullptr);
  // An animator authored with the path plays it; a one-shot clip holds its last value.
  World world;
  GameObject& g = GameObject::Create("Ball");
  // Kept inactive while the path is set, so that the animator does not wake before it knows what
  // to play.
  g.SetActive(false);
  Animator& a = g.AddComponent<Animator>();
  a.controller = "Clips/Bounce";
  g.SetActive(true);
  world.runSeconds(1.0f, 1.0f / 60);
  EXPECT_FLOAT_EQ(g.transform().localPosition().y, 2.0f);
  Resources::setAssetRoots(roots);
  AnimatorController::clearCache();
}

// Both animators share one clip but keep their own playing time. While the time scale is 0, the
// real-time one reaches 0.5 s and scale 1.5, and the other stays at 1. After 0.75 s more the first
// stands at 1.25 s, which wraps to 0.25 and scale 1.25, and the second at 1.75.
TEST(Animator, PlaysInRealTimeWhenToldAndStandsStillInGameTimeWhilePaused) {
  World world;
  std::vector<std::string> errors;
  auto clip = AnimatorController::parse(
      R"({"length": 1, "loop": true, "curves": [{"property": "scale.x",
          "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 2}]}]})",
      "clip", errors);
  ASSERT_TRUE(clip);
  Animator* real = nullptr;
  Animator* game = nullptr;
  for (bool unscaled : {true, false}) {
    GameObject& g = GameObject::Create(unscaled ? "Real" : "Game");
    Animator& a = g.AddComponent<Animator>();
    a.updateMode = unscaled ? AnimatorUpdateMode::UnscaledTime : AnimatorUpdateMode::Normal;
    a.setRuntimeAnimatorController(clip);
    (unscaled ? real : game) = &a;
  }
  Time::setTimeScale(0);
  world.runSeconds(0.5f, 1.0f / 60);
  // The tolerance covers one frame, as the scale grows by 1/60, about 0.017, per frame.
  EXPECT_NEAR(real->transform().localScale().x, 1.5f, 0.02f);
  EXPECT_NEAR(game->transform().localScale().x, 1.0f, 1e-6f);
  Time::setTimeScale(1);
  world.runSeconds(0.75f, 1.0f / 60);
  EXPECT_NEAR(real->transform().localScale().x, 1.25f, 0.02f) << "the loop starts over after a second";
  EXPECT_NEAR(game->transform().localScale().x, 1.75f, 0.02f);
  // Disabled, it leaves the transform alone; enabled again, it starts from the beginning.
  real->setEnabled(false);
  // The curve gives values from 1 to 2 only, so a scale of 3 lasts just as long as the animator
  // writes nothing.
  real->transform().setLocalScale(glm::vec3(3));
  world.runSeconds(0.2f, 1.0f / 60);
  EXPECT_FLOAT_EQ(real->transform().localScale().x, 3.0f);
  real->setEnabled(true);
  // One frame after the restart the scale is close to 1; going on from the old position would give
  // about 1.25.
  world.frame(1.0f / 60);
  EXPECT_NEAR(real->transform().localScale().x, 1.0f, 0.02f);
}

}  // namespace
}  // namespace engine
