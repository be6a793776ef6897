// The hint button plays the autopilot's route as a see-through ghost car that
// drives from the spawn point through the level's objectives into the last
// bay, while the player's car stays where it is; pressed again it goes away.
#include <gtest/gtest.h>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/autopilot/HintGhost.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameWorld.h"

using gametest::GameWorld;

namespace {

glm::vec2 ground(const engine::GameObject& o) {
  glm::vec3 p = o.transform().position();
  return {p.x, p.z};
}

}  // namespace

TEST(AutopilotHint, TheGhostDrivesTheRouteIntoTheLastBayAndTheCarStays) {
  // A reverse into a gap between parked cars, and a street with a parallel park.
  for (int level : {5, 11}) {
    SCOPED_TRACE("level " + std::to_string(level));
    GameWorld g;
    g.startLevel(level, 0);
    HintGhost* found = g.object("GameController").GetComponent<HintGhost>();
    ASSERT_NE(found, nullptr);
    HintGhost& hint = *found;
    g.step(0.7f);  // the car is handed over
    glm::vec2 carAt = ground(g.car());

    g.clickOnScreen("Canvas/HUD/HintButton");
    ASSERT_TRUE(g.runUntil([&] { return hint.playing(); }, 5.0f)) << "no route for the ghost";
    engine::GameObject& ghost = *hint.ghost();
    EXPECT_LT(glm::distance(ground(ghost), carAt), 0.5f) << "the ghost starts where the car starts";
    auto renderers = ghost.GetComponentsInChildren<engine::MeshRenderer>();
    ASSERT_FALSE(renderers.empty());
    for (auto* r : renderers) EXPECT_LT(r->material.color.a, 0.6f) << "the ghost is see-through";
    for (auto* c : ghost.GetComponentsInChildren<engine::Collider>()) EXPECT_FALSE(c->isActiveAndEnabled());

    // Near the end of its drive the ghost stands in the last objective's bay.
    const auto& objectives = g.controller().level()->Objectives;
    const engine::GameObject& bay = *objectives.back().FinishPoint;
    g.step(hint.seconds() - 0.1f);
    ASSERT_TRUE(hint.playing());
    // Its centre far enough inside the bay's zone for the whole car to stand in it, along either way.
    glm::vec3 inBay = bay.transform().InverseTransformPoint(ghost.transform().position());
    glm::vec3 zone = bay.GetComponent<engine::BoxCollider>()->size * 0.5f;
    glm::vec3 car = g.car().GetComponent<engine::BoxCollider>()->size * 0.5f;
    float turned = std::abs(glm::dot(ghost.transform().forward(), bay.transform().right()));
    EXPECT_LT(turned, 0.1f) << "the ghost stands along the bay";
    EXPECT_LE(std::abs(inBay.x), zone.x - car.x + 0.05f) << "across the bay";
    EXPECT_LE(std::abs(inBay.z), zone.z - car.z + 0.05f) << "along the bay";
    EXPECT_LT(glm::distance(ground(g.car()), carAt), 0.3f) << "the player's car did not move";
    EXPECT_EQ(GameManager::Instance().Objectives, int(objectives.size())) << "the ghost completed an objective";

    g.step(0.5f);
    EXPECT_FALSE(hint.playing());
    EXPECT_FALSE(ghost.activeSelf());

    // Again, and pressed while it drives: it goes away.
    g.clickOnScreen("Canvas/HUD/HintButton");
    EXPECT_TRUE(ghost.activeSelf());
    g.step(1.0f);
    g.clickOnScreen("Canvas/HUD/HintButton");
    EXPECT_FALSE(hint.playing());
    EXPECT_FALSE(ghost.activeSelf());
  }
}
