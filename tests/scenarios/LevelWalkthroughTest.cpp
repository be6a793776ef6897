// Every level of assets/levels/ walked through with the car put at each
// objective in turn: gates fire when driven through, bays complete with the
// car standing in them (a parked car in the way would push it out), and the
// level is won with its win panel. It does not show that a driver can get
// there; it shows that each level's objective chain is sound.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/levels/LevelCatalogue.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/TriggerZones.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameWorld.h"

using gametest::GameWorld;

namespace {

// Moves the car at `velocity` (held against the wheels) until `done` or `seconds` pass.
void carry(GameWorld& g, glm::vec3 velocity, float seconds, const std::function<bool()>& done) {
  double end = engine::Time::clock().unscaledTime + seconds;
  while (engine::Time::clock().unscaledTime < end && !done()) {
    glm::vec3 v = velocity;
    v.y = g.body().velocity().y;
    g.body().setVelocity(v);
    g.body().setAngularVelocity(glm::vec3(0.0f));
    g.world.frame(GameWorld::kFrame);
  }
}

void place(GameWorld& g, glm::vec3 at, glm::quat rotation) {
  at.y = g.car().transform().position().y;
  g.car().transform().setPositionAndRotation(at, rotation);
  g.body().setVelocity(glm::vec3(0.0f));
  g.world.frame(GameWorld::kFrame);
}

}  // namespace

TEST(LevelWalkthrough, EveryLevelsObjectivesCompleteInTurnAndWinIt) {
  int levels = level_file::assetLevelCount();
  ASSERT_EQ(levels, 12);
  for (int n = 1; n <= levels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    GameWorld g;
    g.startLevel(n);
    g.step(0.6f);  // the car is handed over
    const auto& objectives = g.controller().level()->Objectives;
    ASSERT_FALSE(objectives.empty());
    for (size_t i = 0; i < objectives.size(); ++i) {
      SCOPED_TRACE("objective " + std::to_string(i + 1));
      engine::GameObject& zone = *objectives[i].FinishPoint;
      ASSERT_TRUE(zone.activeSelf());
      int before = GameManager::Instance().Objectives;
      auto done = [before] { return GameManager::Instance().Objectives < before; };
      const engine::Transform& t = zone.transform();
      if (zone.GetComponent<ParkingCollider>()) {
        place(g, t.position(), t.rotation());
        carry(g, glm::vec3(0.0f), 4.0f, done);
        glm::vec3 offset = g.car().transform().position() - t.position();
        EXPECT_LT(glm::length(glm::vec2(offset.x, offset.z)), 0.1f) << "something pushed the car in the bay";
      } else {
        // Through the gate along the way it faces.
        place(g, t.position() - t.forward() * 5.0f, t.rotation());
        carry(g, t.forward() * 6.0f, 3.0f, done);
      }
      ASSERT_TRUE(done()) << zone.name() << " did not complete";
    }
    EXPECT_NE(GameManager::Instance().GameStatus, "Loose");
    g.step(g.controller().GameWinDelay + 0.5f);
    EXPECT_TRUE(g.object("Canvas/LevelComplete").activeSelf()) << "no win panel";
  }
}
