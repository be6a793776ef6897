// Bodies under gravity, drag, forces, kinematic switching, teleports by game
// code and statics that game code moves.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "platform/core/Time.h"
#include <btBulletDynamicsCommon.h>

#include "platform/Registration.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"

namespace engine::testing {
namespace {

TEST(PhysicsBody, FallsUnderGravityAndComesToRestOnAStaticBox) {
  World world;
  makeGround();
  Ball ball = makeBall({0, 5, 0});
  world.runFrames(25, kFrame);
  // Semi-implicit Euler: after n steps the drop is g dt² n(n+1)/2. The
  // transform is drawn a step behind (no time left over to interpolate into).
  EXPECT_NEAR(ball.object.transform().position().y, 5 - 9.81f * 0.02f * 0.02f * 24 * 25 / 2, 1e-3f);
  EXPECT_NEAR(ball.body.velocity().y, -9.81f * 0.5f, 1e-3f);
  world.runSeconds(3, kFrame);
  EXPECT_NEAR(ball.object.transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(ball.body.velocity()), 0.05f);
}

TEST(PhysicsBody, DragScalesTheVelocityEveryStep) {
  for (float drag : {0.0f, 2.0f, 5.0f}) {
    SCOPED_TRACE(drag);
    World world;
    Ball ball = makeBall({0, 0, 0});
    ball.body.useGravity = false;
    ball.body.drag = drag;
    ball.body.setVelocity({4, 0, 0});
    world.runFrames(50, kFrame);
    EXPECT_NEAR(ball.body.velocity().x, 4 * std::pow(1 / (1 + drag * 0.02f), 50.0f), 1e-4f);
  }
}

TEST(PhysicsBody, DragFiveStopsARollingBall) {
  for (float drag : {0.0f, 5.0f}) {
    SCOPED_TRACE(drag);
    World world;
    makeGround(100);
    Ball ball = makeBall({0, 0.5f, 0});
    ball.body.drag = drag;
    ball.body.setVelocity({6, 0, 0});
    world.runSeconds(4, kFrame);
    if (drag > 0) EXPECT_LT(glm::length(ball.body.velocity()), 0.01f);
    else EXPECT_GT(ball.body.velocity().x, 3.0f);  // without drag it keeps rolling
  }
}

// Pushes its body every fixed step.
struct Thruster : Component {
  glm::vec3 push{0};
  ForceMode mode = ForceMode::Force;
  void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(push, mode); }
};

TEST(PhysicsBody, AccelerationAndVelocityChangeIgnoreTheMassForceDoesNot) {
  struct Case {
    ForceMode mode;
    float mass;
    float expectedSpeed;  // after 50 steps of a push of 10
  };
  for (const Case& c : {Case{ForceMode::Acceleration, 1, 10}, Case{ForceMode::Acceleration, 1000, 10},
                        Case{ForceMode::VelocityChange, 1, 500}, Case{ForceMode::VelocityChange, 1000, 500},
                        Case{ForceMode::Force, 1, 10}, Case{ForceMode::Force, 1000, 0.01f}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << ", mass " << c.mass);
    World world;
    Ball ball = makeBall({0, 0, 0}, 0.5f, c.mass);
    ball.body.useGravity = false;
    auto& thruster = ball.object.AddComponent<Thruster>();
    thruster.push = {10, 0, 0};
    thruster.mode = c.mode;
    world.runFrames(50, kFrame);
    EXPECT_NEAR(ball.body.velocity().x, c.expectedSpeed, c.expectedSpeed * 1e-4f);
  }
}

TEST(PhysicsBody, KinematicBodiesHoldTheirPlaceUntilSwitchedBack) {
  World world;
  Ball ball = makeBall({0, 10, 0});
  ball.body.isKinematic = true;
  world.runSeconds(1, kFrame);
  EXPECT_FLOAT_EQ(ball.object.transform().position().y, 10);
  ball.body.setKinematic(false);
  world.runSeconds(1, kFrame);
  EXPECT_LT(ball.object.transform().position().y, 6);
  ball.body.setKinematic(true);
  world.frame(kFrame);  // the drawn pose catches up with the held one
  float heldAt = ball.object.transform().position().y;
  world.runSeconds(1, kFrame);
  EXPECT_FLOAT_EQ(ball.object.transform().position().y, heldAt);
}

TEST(PhysicsBody, KinematicBodyMovedByGameCodePushesDynamicOnes) {
  World world;
  Ball pusher = makeBall({-2, 0, 0});
  pusher.body.isKinematic = true;
  Ball pushed = makeBall({0, 0, 0});
  pushed.body.useGravity = false;
  for (int i = 0; i < 50; ++i) {
    pusher.body.MovePosition(pusher.object.transform().position() + glm::vec3(0.05f, 0, 0));
    world.frame(kFrame);
  }
  EXPECT_NEAR(pusher.object.transform().position().x, 0.5f, 1e-4f);
  EXPECT_GT(pushed.object.transform().position().x, 1.4f);  // kept ahead of the pusher
  EXPECT_GT(pushed.body.velocity().x, 1.0f);
}

TEST(PhysicsBody, GameCodeTeleportsABodyAndItKeepsItsVelocity) {
  World world;
  Ball ball = makeBall({0, 0, 0});
  ball.body.useGravity = false;
  ball.body.setVelocity({1, 0, 0});
  world.runFrames(10, kFrame);
  ball.object.transform().setPosition({50, 3, 0});
  world.runFrames(10, kFrame);
  EXPECT_NEAR(ball.object.transform().position().x, 50.18f, 1e-4f);  // 9 steps on, as drawn
  EXPECT_NEAR(ball.object.transform().position().y, 3, 1e-4f);
  EXPECT_NEAR(ball.body.velocity().x, 1, 1e-5f);
}

TEST(PhysicsBody, StaticsFollowGameCodeAndLeaveTheWorldWhenInactive) {
  World world;
  GameObject& ground = makeGround();
  Ball ball = makeBall({0, 0.5f, 0});
  world.runSeconds(1, kFrame);
  ASSERT_NEAR(ball.object.transform().position().y, 0.5f, 0.02f);

  ground.transform().setPosition({0, -0.2f, 0});  // 0.3 m up, into the ball, which is pushed out
  world.runSeconds(2, kFrame);
  EXPECT_NEAR(ball.object.transform().position().y, 0.8f, 0.02f);

  ground.SetActive(false);
  world.runSeconds(0.5f, kFrame);
  EXPECT_LT(ball.object.transform().position().y, -0.2f);
  ground.SetActive(true);
  ground.transform().setPosition({0, -10.5f, 0});
  world.runSeconds(3, kFrame);
  EXPECT_NEAR(ball.object.transform().position().y, -9.5f, 0.05f);
}

TEST(PhysicsBody, ChildCollidersShapeTheBodyWithTheirOffsetAndScale) {
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    World world;
    makeGround();
    GameObject& body = GameObject::Create("Body");
    body.transform().setPosition({0, 5, 0});
    auto& rb = body.AddComponent<Rigidbody>();
    GameObject& knob = GameObject::Create("Knob");
    knob.transform().SetParent(&body.transform(), false);
    knob.transform().setLocalPosition({0, 2, 0});
    knob.transform().setLocalScale(glm::vec3(scale));
    knob.AddComponent<SphereCollider>().radius = 0.5f;
    world.runSeconds(4, kFrame);
    // The knob (radius 0.5 * scale) rests on the ground, the body's origin 2 m below it.
    EXPECT_NEAR(body.transform().position().y, 0.5f * scale - 2, 0.03f);
    EXPECT_EQ(knob.GetComponent<SphereCollider>()->attachedRigidbody(), &rb);
  }
}

// What game code sees of a moving body in Update and LateUpdate.
struct PoseWatch : Component {
  float inUpdate = 0, inLateUpdate = 0;
  void Update() override { inUpdate = transform().position().x; }
  void LateUpdate() override { inLateUpdate = transform().position().x; }
};

TEST(PhysicsBody, DrawnPoseIsInterpolatedBetweenStepsAtAnyFrameRate) {
  for (float fps : {30.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    World world;
    Ball ball = makeBall({0, 0, 0});
    ball.body.useGravity = false;
    ball.body.setVelocity({2, 0, 0});
    auto& watch = ball.object.AddComponent<PoseWatch>();
    float lastX = 0;
    for (int i = 0; i < int(fps * 2); ++i) {
      world.frame(1 / fps);
      float x = ball.object.transform().position().x;
      // Game code reads the pose that is drawn, not one a step ahead of it.
      ASSERT_FLOAT_EQ(watch.inUpdate, x) << "frame " << i;
      ASSERT_FLOAT_EQ(watch.inLateUpdate, x) << "frame " << i;
      // Drawn a step behind the clock: x = v (t - 0.02) once the first step is in.
      float t = float(Time::clock().unscaledTime);
      if (t > 0.04f) {
        ASSERT_NEAR(x, 2 * (t - 0.02f), 1e-3f) << "frame " << i;
      }
      ASSERT_GE(x, lastX);
      lastX = x;
    }
  }
}

TEST(PhysicsBody, BodiesAndCollidersLoadFromSceneJson) {
  registerPlatformComponents();
  World world;
  makeGround();
  // A 2 m tall crate whose box starts at its object's origin (center 1 m up).
  GameObject* crate = instantiateObjectJson(Json::parse(R"({
      "name": "Crate", "position": [0, 3, 0],
      "components": [{"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]},
                     {"type": "Rigidbody", "mass": 5, "drag": 0.5}]})"),
                                            "test");
  ASSERT_NE(crate, nullptr);
  world.runSeconds(3, kFrame);
  EXPECT_NEAR(crate->transform().position().y, 0, 0.02f);
  auto* rb = crate->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->native()->getMass(), 5);
  EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
}

}  // namespace
}  // namespace engine::testing
