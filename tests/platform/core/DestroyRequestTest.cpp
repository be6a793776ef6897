// Destroy() takes effect at the end of the frame; until then code that
// dispatches callbacks must be able to tell that a component is on its way out.
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {
namespace {

struct Probe : Component {};

TEST(DestroyRequest, MarksTheComponentAtOnceAndRemovesItAtTheEndOfTheFrame) {
  World world;
  GameObject& g = GameObject::Create("g");
  Probe& kept = g.AddComponent<Probe>();
  Probe& doomed = g.AddComponent<Probe>();
  GameObject::Destroy(&doomed);
  GameObject::Destroy(&doomed);  // a second request is harmless
  EXPECT_TRUE(doomed.destroyRequested());
  EXPECT_FALSE(kept.destroyRequested());
  world.frame(1.0f / 60);
  EXPECT_EQ(g.components().size(), 1u);
  EXPECT_EQ(g.GetComponent<Probe>(), &kept);
}

TEST(DestroyRequest, DestroyingAnObjectMarksAllItsComponents) {
  World world;
  GameObject& g = GameObject::Create("g");
  Probe& a = g.AddComponent<Probe>();
  Probe& b = g.AddComponent<Probe>();
  GameObject::Destroy(&g);
  EXPECT_TRUE(a.destroyRequested());
  EXPECT_TRUE(b.destroyRequested());
}

}  // namespace
}  // namespace engine
