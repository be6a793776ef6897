// Trigger volumes: Enter once, Stay on every step inside, Exit once; both
// sides hear it; partners that leave the world end their pairs silently.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/core/World.h"

namespace engine::testing {
namespace {

// A ball of radius 0.5 flying along +x at 5 m/s (0.1 m per step) through a
// 2 m trigger cube at the origin: it overlaps while |x| < 1.5, which, from
// x = -3.05, is after steps 16 to 45.
struct FlyThrough {
  // Members initialise in declaration order, so the world stands before makeBox and makeBall
  // create their objects, and each log goes onto an object that already exists.
  World world;
  GameObject& gate = makeBox("Gate", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true);
  // The extra 0.05 keeps positions half a step clear of the edge at 1.5: step 15 ends at x =
  // -1.55, step 16 at -1.45, step 45 at 1.45 and step 46 at 1.55, so rounding can't shift Enter or
  // Exit by a step.
  Ball ball = makeBall({-3.05f, 0, 0});
  TriggerLog& gateLog = gate.AddComponent<TriggerLog>();
  TriggerLog& ballLog = ball.object.AddComponent<TriggerLog>();

  FlyThrough() {
    ball.body.useGravity = false;
    ball.body.setVelocity({5, 0, 0});
  }
  // kFrame lasts one fixed step, so n frames are n physics steps.
  void steps(int n) { world.runFrames(n, kFrame); }
};

TEST(PhysicsTrigger, FlyingThroughGivesOneEnterAStayPerStepInsideAndOneExit) {
  FlyThrough s;
  s.steps(15);
  EXPECT_TRUE(s.gateLog.entries.empty());
  s.steps(1);
  EXPECT_EQ(s.gateLog.story(), "E");
  s.steps(45 - 16);
  EXPECT_EQ(s.gateLog.story(), "ES");
  s.steps(10);

  for (TriggerLog* log : {&s.gateLog, &s.ballLog}) {
    EXPECT_EQ(log->story(), "ESX");
    EXPECT_EQ(log->count('E'), 1);
    // The step that brings Enter brings no Stay, so 29 of the 30 steps inside count.
    EXPECT_EQ(log->count('S'), 29);  // steps 17 to 45
    EXPECT_EQ(log->count('X'), 1);
  }
  // Each side is told about the other one.
  EXPECT_EQ(s.gateLog.entries.front().other, s.ball.object.GetComponent<SphereCollider>());
  EXPECT_EQ(s.ballLog.entries.front().other, s.gate.GetComponent<BoxCollider>());
}

TEST(PhysicsTrigger, TagsDoNotFilterEvents) {
  for (const char* tag : {"Untagged", "Player"}) {
    SCOPED_TRACE(tag);
    FlyThrough s;
    s.ball.object.setTag(tag);
    s.steps(60);
    EXPECT_EQ(s.gateLog.story(), "ESX");
    EXPECT_EQ(s.ballLog.story(), "ESX");
  }
}

TEST(PhysicsTrigger, AtLeastOneSideNeedsABodyKinematicIncluded) {
  struct Case {
    const char* name;
    bool visitorHasBody;
    bool kinematic;
    bool expectEvents;
  };
  for (const Case& c : {Case{"static box in a static trigger", false, false, false},
                        Case{"kinematic body in a static trigger", true, true, true},
                        Case{"dynamic body in a static trigger", true, false, true}}) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& zone = makeBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto& zoneLog = zone.AddComponent<TriggerLog>();
    GameObject& visitor = makeBox("Visitor", {0, 0, 0}, {1, 1, 1}, false);
    if (c.visitorHasBody) {
      auto& rb = visitor.AddComponent<Rigidbody>();
      rb.useGravity = false;
      rb.isKinematic = c.kinematic;
    }
    // The visitor starts inside the zone, so step 1 gives Enter and steps 2 and 3 give a Stay
    // each.
    world.runFrames(3, kFrame);
    EXPECT_EQ(zoneLog.count('E'), c.expectEvents ? 1 : 0);
    EXPECT_EQ(zoneLog.count('S'), c.expectEvents ? 2 : 0);
  }
}

// Parks the ball inside the gate.
struct Parked : FlyThrough {
  // FlyThrough's constructor has already launched the ball; stopping and moving it before the
  // first step means it never flies. Gravity is still off, so it stays at the centre and the first
  // step gives Enter.
  Parked() {
    ball.body.setVelocity({0, 0, 0});
    ball.object.transform().setPosition({0, 0, 0});
  }
};

TEST(PhysicsTrigger, DeactivatedTriggerEndsThePairWithoutExitAndComesBackWithANewEnter) {
  Parked s;
  s.steps(5);
  ASSERT_EQ(s.ballLog.story(), "ES");
  s.gate.SetActive(false);
  s.steps(5);
  EXPECT_EQ(s.ballLog.count('X'), 0);
  int staysBefore = s.ballLog.count('S');
  s.gate.SetActive(true);
  // The first step gives the second Enter, the next one a single Stay.
  s.steps(2);
  EXPECT_EQ(s.ballLog.story(), "ESES");
  EXPECT_EQ(s.ballLog.count('E'), 2);
  EXPECT_EQ(s.ballLog.count('S'), staysBefore + 1);
  EXPECT_EQ(s.ballLog.count('X'), 0);
}

TEST(PhysicsTrigger, DisabledOrDestroyedColliderEndsThePairWithoutExit) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "disabled");
    Parked s;
    s.steps(3);
    auto* gateBox = s.gate.GetComponent<BoxCollider>();
    // Just the collider goes; the gate object and its log live on, so both sides can still be
    // checked.
    if (destroy) GameObject::Destroy(gateBox);
    else gateBox->setEnabled(false);
    s.steps(5);
    EXPECT_EQ(s.ballLog.story(), "ES");
    EXPECT_EQ(s.gateLog.story(), "ES");
  }
}

// Counts into a number that outlives it.
struct EnterCounter : Component {
  // Must point to a live counter before the first Enter arrives, as the handler writes through it.
  int* hits = nullptr;
  void OnTriggerEnter(Collider&) override { ++*hits; }
};

// Acts on the first Enter it receives.
struct OnEnter : Component {
  std::function<void()> action;
  void OnTriggerEnter(Collider&) override {
    // exchange empties action before the call, so a later Enter does nothing, and the callable is
    // held by a temporary while it runs.
    if (action) std::exchange(action, nullptr)();
  }
};

TEST(PhysicsTrigger, HandlersThatRemoveListenersStopLaterDeliveriesInTheSameBatch) {
  {
    SCOPED_TRACE("a component destroyed by an earlier handler");
    Parked s;
    auto& killer = s.gate.AddComponent<OnEnter>();
    // Has to be added after the killer: handlers run in the order gateLog, killer, victim, so the
    // victim's Enter is still due when it is destroyed.
    auto& victim = s.gate.AddComponent<EnterCounter>();
    int victimHits = 0;
    victim.hits = &victimHits;
    killer.action = [&] { GameObject::Destroy(&victim); };
    s.steps(1);
    EXPECT_EQ(victimHits, 0);
    EXPECT_EQ(s.gateLog.story(), "E");  // listed before the killer
    EXPECT_EQ(s.ballLog.story(), "E");
  }
  {
    SCOPED_TRACE("the other object deactivated by the trigger's handler");
    Parked s;
    auto& killer = s.gate.AddComponent<OnEnter>();
    // The gate's side is told before the ball's, so the ball goes inactive while its own Enter is
    // still due.
    killer.action = [&] { s.ball.object.SetActive(false); };
    s.steps(3);
    EXPECT_TRUE(s.ballLog.entries.empty());
    EXPECT_EQ(s.gateLog.story(), "E");
    s.ball.object.SetActive(true);
    // The killer's action was used up by the first Enter, so the ball stays active this time and
    // its log gets the new Enter.
    s.steps(1);
    EXPECT_EQ(s.ballLog.story(), "E");
  }
}

TEST(PhysicsTrigger, ChildCollidersOfABodyAlsoReachTheBodysObject) {
  World world;
  GameObject& gate = makeBox("Gate", {0, 0, 0}, {2, 2, 2}, true);
  GameObject& car = GameObject::Create("Car");
  // The car has a body but no collider of its own; what carLog hears comes through the shell's
  // box.
  auto& rb = car.AddComponent<Rigidbody>();
  rb.useGravity = false;
  auto& carLog = car.AddComponent<TriggerLog>();
  GameObject& shell = makeBox("Shell", {0, 0, 0}, {1, 1, 1}, false);
  shell.transform().SetParent(&car.transform(), false);
  auto& shellLog = shell.AddComponent<TriggerLog>();
  world.runFrames(2, kFrame);
  EXPECT_EQ(shellLog.story(), "ES");
  EXPECT_EQ(carLog.story(), "ES");
  ASSERT_FALSE(carLog.entries.empty());
  EXPECT_EQ(carLog.entries.front().other, gate.GetComponent<BoxCollider>());
}

}  // namespace
}  // namespace engine::testing
