#pragma once
// Scenes and how the world gets them: a scene source reads and prepares a
// scene file (off the main thread for async loads) and later creates its
// objects on the main thread.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
class GameObject;

struct Scene {
  std::string name;
  int buildIndex = -1;
  int id = 0;
  bool isValid() const { return buildIndex >= 0; }
};

// What a scene file became after reading and checking; opaque to the world.
struct PreparedScene {
  virtual ~PreparedScene() = default;
};

class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // The build's scene list, index 0 first.
  virtual std::vector<std::string> sceneList() = 0;
  // Thread-safe: reads and checks the file; nullptr and a logged error on failure.
  virtual std::shared_ptr<PreparedScene> prepare(const std::string& sceneName) = 0;
  // Main thread: creates the objects (not yet woken) in file order. Returns the
  // created root objects, or false after logging the errors (nothing is left behind).
  virtual bool instantiate(const PreparedScene& scene, World& world, int sceneId,
                           std::vector<GameObject*>& created) = 0;
};

// Progress of a background scene load: 0.9 once prepared, 1 once switched in.
class AsyncOperation {
 public:
  float progress() const { return progress_.load(); }
  bool isDone() const { return done_.load(); }
  bool allowSceneActivation = true;

 private:
  friend class World;
  std::atomic<float> progress_{0.0f};
  std::atomic<bool> done_{false};
  std::atomic<bool> prepared_{false};
  std::atomic<bool> failed_{false};
};

}  // namespace engine
