// A headless run with fixed frames is the same run every time, however long
// the background loads of car selection and the level take on their thread.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/SceneFile.h"
#include "support/GameWorld.h"

using gametest::GameWorld;

namespace {

// The game's own scenes, read as slowly as a busy machine might.
class SlowScenes : public engine::SceneSource {
 public:
  explicit SlowScenes(std::chrono::milliseconds delay) : delay_(delay) {}
  std::vector<std::string> sceneList() override { return files_.sceneList(); }
  std::shared_ptr<engine::PreparedScene> prepare(const std::string& name) override {
    std::this_thread::sleep_for(delay_);
    return files_.prepare(name);
  }
  bool instantiate(const engine::PreparedScene& scene, engine::World& world, int id,
                   std::vector<engine::GameObject*>& created) override {
    return files_.instantiate(scene, world, id, created);
  }

 private:
  engine::JsonSceneSource files_;
  std::chrono::milliseconds delay_;
};

struct FlowRecord {
  std::vector<std::string> arrivals;  // each scene with the frame and game time it arrived at
  std::vector<std::string> log;
};

// From the first scene to a level, with the frames of a fixed-step run.
FlowRecord menusToALevel(std::chrono::milliseconds loaderDelay) {
  engine::Screen::setSize(1280, 720);
  GameWorld g;
  g.world.setSceneSource(std::make_unique<SlowScenes>(loaderDelay));
  g.world.setWaitForLoads(true);  // as a headless launch runs
  FlowRecord run;
  engine::LogCapture log;
  auto reach = [&](const std::string& scene) {
    bool ok = g.runUntil([&] { return g.sceneName() == scene; }, 12.0f);
    run.arrivals.push_back(scene + " at frame " + std::to_string(engine::Time::frameCount()) + ", " +
                           std::to_string(engine::Time::clock().time) + " s");
    g.step(0.2f);
    return ok;
  };
  g.launch();
  if (reach("MainMenu")) {
    g.clickOnScreen("Canvas/PlayButton");
    if (reach("LevelSelection")) {
      g.clickOnScreen("Canvas/LevelsPanel/1");
      if (reach("PlayerSelection")) {
        g.clickOnScreen("Canvas/PlayButton");
        reach("Gameplay");
      }
    }
  }
  g.step(1.0f);
  run.log = log.texts();
  return run;
}

}  // namespace

TEST(BackgroundLoads, AFixedStepRunIsTheSameWhateverTheLoadersSpeed) {
  FlowRecord quick = menusToALevel(std::chrono::milliseconds(0));
  FlowRecord slow = menusToALevel(std::chrono::milliseconds(150));
  ASSERT_EQ(quick.arrivals.size(), 4u) << "the flow reached the level";
  EXPECT_EQ(slow.arrivals, quick.arrivals);
  EXPECT_EQ(slow.log, quick.log);
}
