// Rays: exact on boxes and spheres however large or far, triggers only on
// request, the caster's own body skipped, and the collider that was hit.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine::testing {
namespace {

struct RayScene {
  World world;
  GameObject& ground = makeGround(2000);  // level-sized
  GameObject& gate = makeBox("Gate", {-380, 1, -380}, {4, 2, 4}, true);
  Ball ball = makeBall({0, 5, 300}, 1.0f);
  RayScene() {
    ball.body.isKinematic = true;
    world.frame(kFrame);
  }
  PhysicsWorld& physics() { return PhysicsWorld::of(world); }
};

TEST(PhysicsRaycast, HitsTheNearestColliderExactly) {
  RayScene s;
  const Collider* groundBox = s.ground.GetComponent<BoxCollider>();
  const Collider* gateBox = s.gate.GetComponent<BoxCollider>();
  const Collider* ballShape = s.ball.object.GetComponent<SphereCollider>();
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    RaycastFilter filter;
    const Collider* expected;  // null: no hit
    float distance;
  };
  const Case cases[] = {
      {"onto the ground far out", {-1900, 3, 1700}, {0, -1, 0}, {}, groundBox, 3},
      {"through a trigger", {-380, 10, -380}, {0, -2, 0}, {}, groundBox, 10},
      {"into a trigger when asked", {-380, 10, -380}, {0, -1, 0}, {.hitTriggers = true}, gateBox, 8},
      {"a sphere body side on", {0, 5, 290}, {0, 0, 1}, {}, ballShape, 9},
      {"skipping the caster's own body", {0, 5, 290}, {0, 0, 1}, {.ignore = ballShape->native()}, nullptr, 0},
      {"from inside the ground", {0, -0.5f, 0}, {0, -1, 0}, {}, nullptr, 0},
      {"up into the sky", {0, 1, 0}, {0, 1, 0}, {}, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool found = s.physics().raycast(c.origin, c.direction, 100, hit, c.filter);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.direction)), -1.0f, 1e-4f);
  }
}

TEST(PhysicsRaycast, ShortProbesOverALargeGroundAllHit) {
  // Wheel probes: a metre long, half a metre above a level-sized ground box.
  // Bullet's own convex ray test misses nearly all of these.
  RayScene s;
  int missed = 0;
  for (float z = -100; z > -1000; z -= 1.37f) {
    RaycastHit hit;
    if (!s.physics().raycast({0.3f, 0.5f, z}, {0, -1, 0}, 1, hit) || std::abs(hit.distance - 0.5f) > 1e-4f) ++missed;
  }
  EXPECT_EQ(missed, 0);
}

}  // namespace
}  // namespace engine::testing
