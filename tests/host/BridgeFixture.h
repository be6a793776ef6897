/*
 * Tests derive from the fixture and call makeBridge for each bridge they need. Its path follows
 * from two inputs: the isTest field, and whether an activity provider is installed. SetUp opens
 * the preferences before the world exists; TearDown destroys the world first and closes the
 * preferences last, clearing the process-wide state in between so that it does not reach the next
 * test.
 */
#pragma once
// A headless world with the host bridge on an object named "Bridge" (with the
// receiver beside it), in one of the three paths the bridge can take.
#include <gtest/gtest.h>

#include <memory>

#include "FakeActivity.h"
#include "host/Constant.h"
#include "host/HostSettings.h"
#include "host/RewardNode.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/android/JavaActivity.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"

enum class BridgePath { TestMode, OtherPlatform, JavaSide };

inline const char* pathName(BridgePath p) {
  switch (p) {
    case BridgePath::TestMode: return "TestMode";
    case BridgePath::OtherPlatform: return "OtherPlatform";
    case BridgePath::JavaSide: return "JavaSide";
  }
  return "?";
}
inline void PrintTo(BridgePath p, std::ostream* os) { *os << pathName(p); }

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = std::make_unique<engine::MemoryPrefStore>();
    store_ = store.get();
    engine::PlayerPrefs::open(std::move(store));
    world_ = std::make_unique<engine::World>();
  }
  void TearDown() override {
    world_.reset();
    engine::JavaHost::clearActivityProvider();
    engine::JavaHost::deliverMessages();  // drop what no world received
    HostSettings::overrides() = {};
    engine::Application::clearQuitRequest();
    engine::PlayerPrefs::close();
  }

  Constant& makeBridge(BridgePath path, const std::string& name = "Bridge") {
    // The provider stays installed until TearDown, so within one test a JavaSide bridge has to be
    // made after a bridge meant for OtherPlatform.
    if (path == BridgePath::JavaSide) {
      activity_ = std::make_shared<FakeActivity>();
      engine::JavaHost::setActivityProvider([this] {
        ++activityFetches_;
        return activity_;
      });
    }
    engine::GameObject& g = engine::GameObject::Create(name);
    Constant& c = g.AddComponent<Constant>();
    // The bridge wakes inside AddComponent, so this assignment comes later and wins over a
    // testMode override.
    c.isTest = path == BridgePath::TestMode;
    g.AddComponent<RewardNode>();
    return c;
  }

  std::unique_ptr<engine::World> world_;
  engine::MemoryPrefStore* store_ = nullptr;
  std::shared_ptr<FakeActivity> activity_;
  int activityFetches_ = 0;
};
