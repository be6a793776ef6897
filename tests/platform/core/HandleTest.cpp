// Generational handles: a handle to a removed object reads as none even when
// a new object has taken its slot, and removing many objects stays cheap in
// slots (they are reused).
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using namespace engine;

namespace {
class Marker : public Component {};
}  // namespace

TEST(Handles, AHandleToARemovedObjectStaysNoneWhenItsSlotIsReused) {
  World world;
  GameObject& old = world.createObject("old");
  Handle<GameObject> toOld = &old;
  Handle<Marker> toMarker = &old.AddComponent<Marker>();
  world.destroy(old);
  EXPECT_TRUE(toOld) << "still there until the end of the frame";
  world.frame(0.02f);
  EXPECT_EQ(toOld, nullptr);
  EXPECT_EQ(toMarker, nullptr);

  // The freed slots go to the next objects; the old handles must not see them.
  std::vector<Handle<GameObject>> fresh;
  for (int i = 0; i < 4; ++i) fresh.push_back(&world.createObject("new"));
  EXPECT_EQ(toOld, nullptr);
  EXPECT_EQ(toMarker, nullptr);
  for (auto& h : fresh) EXPECT_TRUE(h);
}

TEST(Handles, SlotsOfRemovedObjectsAreReused) {
  World world;
  for (int i = 0; i < 100; ++i) world.createObject("warm");
  for (GameObject* g : world.rootObjects()) world.destroy(*g);
  world.frame(0.02f);
  const std::size_t slots = LifeToken::slotCount();
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 100; ++i) world.createObject("o").AddComponent<Marker>();
    for (GameObject* g : world.rootObjects()) world.destroy(*g);
    world.frame(0.02f);
  }
  // 100 objects and 100 components at a time: the table grows by at most the 100 components.
  EXPECT_LE(LifeToken::slotCount(), slots + 100);
}
