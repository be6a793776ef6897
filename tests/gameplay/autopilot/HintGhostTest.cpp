// The hint button draws the autopilot's route from where the car stands to
// the objective it is on, as arrows on the ground with a mark where the way
// changes, and sends a see-through ghost along it with the camera following;
// the player's car stays put. The drawing stays until that objective is done.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/autopilot/HintGhost.h"
#include "platform/core/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarCameraFollow.h"
#include "support/GameWorld.h"

using gametest::GameWorld;

namespace {

glm::vec2 ground(const engine::GameObject& o) {
  glm::vec3 p = o.transform().position();
  return {p.x, p.z};
}

engine::CarCameraFollow& chase(GameWorld& g) { return *g.object("CarCamera").GetComponent<engine::CarCameraFollow>(); }

// The trail's marks in the order they were laid.
std::vector<engine::GameObject*> marks(const HintGhost& hint, const char* name = nullptr) {
  std::vector<engine::GameObject*> found;
  if (!hint.trail()) return found;
  for (engine::Transform* t : hint.trail()->transform().children())
    if (!name || t->gameObject().name() == name) found.push_back(&t->gameObject());
  return found;
}

bool insideZone(const engine::GameObject& zone, glm::vec3 world, float slack = 0.0f) {
  glm::vec3 local = zone.transform().InverseTransformPoint(world);
  glm::vec3 half = zone.GetComponent<engine::BoxCollider>()->size * 0.5f;
  return std::abs(local.x) <= half.x + slack && std::abs(local.z) <= half.z + slack;
}

HintGhost& pressHint(GameWorld& g) {
  HintGhost& hint = *g.object("GameController").GetComponent<HintGhost>();
  g.clickOnScreen("Canvas/HUD/HintButton");
  EXPECT_TRUE(g.runUntil([&] { return hint.playing(); }, 5.0f)) << "no route for the hint";
  return hint;
}

}  // namespace

TEST(HintGhost, TheRouteIsDrawnFromTheCarIntoTheBayAndTheCameraWatchesTheGhostPark) {
  // A parallel park at the kerb first thing, and a bay beside the road after a gate.
  struct Case {
    int level;
    bool throughFirstGate;
    bool backsUp;
  };
  for (Case c : {Case{11, false, true}, Case{1, true, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    GameWorld g;
    g.startLevel(c.level, 0);
    g.step(0.7f);  // the car is handed over
    const auto& objectives = g.controller().level()->Objectives;
    if (c.throughFirstGate) {
      g.driveInto(*objectives[0].FinishPoint, 8.0f);
      g.holdStill(0.5f);
    }
    const engine::GameObject& bay = *objectives[c.throughFirstGate ? 1 : 0].FinishPoint;
    glm::vec2 carAt = ground(g.car());
    int objectivesLeft = GameManager::Instance().Objectives;

    HintGhost& hint = pressHint(g);
    auto drawn = marks(hint);
    ASSERT_GE(drawn.size(), 4u) << "the route is drawn";
    EXPECT_LT(glm::distance(ground(*drawn.front()), carAt), 2.5f) << "it starts at the car";
    EXPECT_TRUE(insideZone(bay, drawn.back()->transform().position())) << "it ends in the bay";
    float widestGap = 0;
    for (size_t i = 1; i < drawn.size(); ++i)
      widestGap = std::max(widestGap, glm::distance(ground(*drawn[i]), ground(*drawn[i - 1])));
    EXPECT_LE(widestGap, hint.arrowSpacing + 0.3f) << "no stretch of the route left out";
    int changes = 0;
    for (size_t i = 1; i < hint.route().size(); ++i) changes += hint.route()[i].direction != hint.route()[i - 1].direction;
    EXPECT_EQ(int(marks(hint, "Turn").size()), changes) << "every change of direction is marked";
    EXPECT_EQ(!marks(hint, "Back").empty(), c.backsUp);
    if (c.backsUp) {
      EXPECT_GE(changes, 1);
    }

    // The ghost drives it with the camera on it, and ends standing in the bay.
    engine::GameObject& ghost = *hint.ghost();
    for (auto* r : ghost.GetComponentsInChildren<engine::MeshRenderer>()) EXPECT_LT(r->material.color.a, 0.6f);
    for (auto* col : ghost.GetComponentsInChildren<engine::Collider>()) EXPECT_FALSE(col->isActiveAndEnabled());
    EXPECT_EQ(chase(g).target.get(), &ghost) << "the camera follows the ghost";
    g.step(hint.seconds() - 0.1f);
    ASSERT_TRUE(hint.playing());
    EXPECT_TRUE(insideZone(bay, ghost.transform().position(), -0.3f)) << "the ghost parks in the bay";
    EXPECT_LT(glm::distance(ground(g.car()), carAt), 0.3f) << "the player's car did not move";
    EXPECT_EQ(GameManager::Instance().Objectives, objectivesLeft) << "the ghost completed an objective";

    g.step(0.5f);
    EXPECT_FALSE(hint.playing());
    EXPECT_FALSE(ghost.activeSelf());
    EXPECT_EQ(chase(g).target.get(), &g.car()) << "the camera is back on the car";
    EXPECT_NE(hint.trail(), nullptr) << "the route stays on the ground";

    // Again: the move is shown again; touching a control takes the camera back.
    pressHint(g);
    EXPECT_TRUE(ghost.activeSelf());
    ASSERT_NE(hint.trail(), nullptr);
    engine::Input::setKey(engine::Key::UpArrow, true);
    g.step(0.2f);
    engine::Input::setKey(engine::Key::UpArrow, false);
    EXPECT_FALSE(hint.playing());
    EXPECT_EQ(chase(g).target.get(), &g.car());
    EXPECT_NE(hint.trail(), nullptr);
    engine::Input::reset();
  }
}

TEST(HintGhost, TheDrawnRouteGoesWhenItsObjectiveIsDone) {
  GameWorld g;
  g.startLevel(1, 0);
  g.step(0.7f);
  HintGhost& hint = pressHint(g);
  ASSERT_NE(hint.trail(), nullptr);
  g.driveInto(*g.controller().level()->Objectives[0].FinishPoint, 8.0f);
  g.step(0.1f);
  EXPECT_EQ(hint.trail(), nullptr);
  EXPECT_FALSE(hint.playing());
}
