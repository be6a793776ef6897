#pragma once
// Static access to the running world's scenes. Loads never switch inside the
// caller's callback: the switch happens at the end of the current frame.
#include <memory>
#include <string_view>

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace engine {

class SceneManager {
 public:
  static void LoadScene(std::string_view name) { World::get().requestLoad(name); }
  static void LoadScene(int buildIndex) { World::get().requestLoad(buildIndex); }
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
    return World::get().requestLoadAsync(name);
  }
  static const Scene& GetActiveScene() { return World::get().activeScene(); }
  static int sceneCountInBuildSettings() { return int(World::get().sceneList().size()); }
};

}  // namespace engine
