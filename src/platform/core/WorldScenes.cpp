// Scene list, loads (at once, at the end of the frame, in the background) and the switch.
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/WorldQueues.h"

namespace engine {

// --- scenes ------------------------------------------------------------------

void World::setSceneSource(std::unique_ptr<SceneSource> source) {
  // The list is read from source_ after the move. A null source empties it, so sceneIndex then
  // finds no name and loadSceneNow returns before it would call prepare.
  source_ = std::move(source);
  sceneList_ = source_ ? source_->sceneList() : std::vector<std::string>{};
}

// Gives -1 for an unknown name, since 0 is a valid index. With duplicate names the first one wins.
int World::sceneIndex(std::string_view name) const {
  for (size_t i = 0; i < sceneList_.size(); ++i)
    if (sceneList_[i] == name) return int(i);
  return -1;
}

void World::setLoadTimeInitializer(std::function<void()> initializer) {
  loadTimeInitializer_ = std::move(initializer);
}

bool World::loadSceneNow(std::string_view name) {
  if (sceneIndex(name) < 0) {
    Log::error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the scene list");
    return false;
  }
  auto prepared = source_->prepare(std::string(name));
  if (!prepared) return false;
  switchScene(std::string(name), std::move(prepared));
  return activeScene_.name == name;
}

void World::requestLoad(std::string_view name) {
  if (sceneIndex(name) < 0) {
    Log::error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the scene list");
    return;
  }
  // Holds a single name, so a later request replaces one that is still pending.
  pendingScene_ = std::string(name);
}

void World::requestLoad(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= int(sceneList_.size())) {
    Log::error("Scene with index " + std::to_string(buildIndex) + " couldn't be loaded: the scene list has " +
               std::to_string(sceneList_.size()) + " scenes");
    return;
  }
  pendingScene_ = sceneList_[buildIndex];
}

std::shared_ptr<AsyncOperation> World::requestLoadAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  if (sceneIndex(name) < 0 || !source_) {
    Log::error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the scene list");
    op->failed_ = true;
    return op;
  }
  auto load = std::make_unique<AsyncLoad>();
  load->name = std::string(name);
  load->op = op;
  // The worker works through raw pointers. The AsyncLoad sits on the heap, so moving its
  // unique_ptr into asyncLoads_ leaves raw valid; the load and the source must both outlive the
  // thread.
  AsyncLoad* raw = load.get();
  SceneSource* source = source_.get();
  load->worker = std::thread([raw, source] {
    raw->prepared = source->prepare(raw->name);
    if (raw->prepared) raw->op->progress_ = 0.9f;
    else raw->op->failed_ = true;
    // Set last, because finishAsyncLoads takes it as the sign that prepared and failed_ have their
    // final values.
    raw->op->prepared_ = true;
  });
  asyncLoads_.push_back(std::move(load));
  return op;
}

void World::finishAsyncLoads() {
  for (size_t i = 0; i < asyncLoads_.size();) {
    AsyncLoad& load = *asyncLoads_[i];
    if (waitForLoads_ && load.worker.joinable()) load.worker.join();
    // A load that succeeded also waits for allowSceneActivation; a failed one is dropped without
    // it. Waiting loads are stepped over, so a ready load at index 1 can switch before a held one
    // at index 0.
    if (!load.op->prepared_ || (!load.op->failed_ && !load.op->allowSceneActivation)) {
      ++i;
      continue;
    }
    if (load.worker.joinable()) load.worker.join();
    // Taken out of the list before the switch, because code woken by the new scene may request
    // another load and so change asyncLoads_.
    auto owned = std::move(asyncLoads_[i]);
    asyncLoads_.erase(asyncLoads_.begin() + long(i));
    if (owned->prepared) {
      switchScene(owned->name, owned->prepared);
      owned->op->progress_ = 1.0f;
      owned->op->done_ = true;
    }
    return;  // one switch per frame
  }
}

// Builds the new scene beside the old one and removes the old one only once that worked. The fresh
// id tells the two apart even when a scene is reloaded under its own name; on failure just the
// objects in created are destroyed.
void World::switchScene(const std::string& name, std::shared_ptr<PreparedScene> prepared) {
  int id = nextSceneId_++;
  std::vector<GameObject*> created;
  if (!source_->instantiate(*prepared, *this, id, created)) {
    for (GameObject* g : created) destroy(*g);
    removeDestroyed();
    Log::error("Scene '" + name + "' was not loaded; the previous scene stays");
    return;
  }
  for (auto& o : objects_)
    if (o->sceneId_ != kPersistentScene && o->sceneId_ != id && !o->transform().parent()) destroy(*o);
  removeDestroyed();
  // Set before wakeObjects, so that code run on waking already sees the new scene as active.
  activeScene_ = Scene{name, sceneIndex(name), id};
  // Collected first, so that objects added to objects_ during waking don't disturb the walk.
  std::vector<GameObject*> inOrder;
  for (auto& o : objects_)
    if (o->sceneId_ == id) inOrder.push_back(o.get());
  wakeObjects(inOrder);
  if (!firstSceneLoaded_) {
    // Set before the call, so an initializer that throws or loads a scene itself is not run a
    // second time.
    firstSceneLoaded_ = true;
    if (loadTimeInitializer_) {
      try {
        loadTimeInitializer_();
      } catch (const std::exception& e) {
        Log::error(std::string("Load-time initializer failed: ") + e.what());
      }
    }
  }
}

}  // namespace engine
