#pragma once
// Loads one scene file from the assets into the running world, by name,
// whatever the build's scene list holds.
#include <memory>
#include <string>
#include <vector>

#include "platform/Registration.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"

namespace rendertest {

class SingleSceneSource : public engine::JsonSceneSource {
 public:
  explicit SingleSceneSource(std::string name) : name_(std::move(name)) {}
  std::vector<std::string> sceneList() override { return {name_}; }

 private:
  std::string name_;
};

inline bool loadScene(engine::World& world, const std::string& name) {
  static bool registered = false;
  if (!registered) {
    engine::registerPlatformComponents();
    registered = true;
  }
  world.setSceneSource(std::make_unique<SingleSceneSource>(name));
  return world.loadSceneNow(name);
}

}  // namespace rendertest
