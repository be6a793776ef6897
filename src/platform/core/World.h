#pragma once
// The running game world: owns every scene object, runs the frame, keeps the
// invocation queue and the routines, and switches scenes.
//
// One frame, in this order:
//   1. Start for every enabled component on an active object that has not started.
//   2. Fixed steps of 0.02 s while the game time fed to them allows (counted in
//      whole ticks): FixedUpdate of every component, then each system's
//      fixedStep (physics, triggers).
//   3. Update of every component.
//   4. Due invocations, in due-time order.
//   5. Routines whose wait is over.
//   6. LateUpdate; systems' lateUpdate, then their render, phase by phase
//      (see Phase in System.h).
//   7. End of frame: destroyed objects are removed; a requested scene switch
//      happens (old objects destroyed, new ones created and woken).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"

namespace engine {

class Component;
class GameObject;

class World {
 public:
  static constexpr int kPersistentScene = -1;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the static helpers (GameObject::Find, Time, SceneManager) use:
  // the one running a frame, else the newest one alive.
  static World* current();
  static World& get();

  // This world's time; nothing else resets or advances it.
  Time::Clock& clock() { return clock_; }
  const Time::Clock& clock() const { return clock_; }

  // --- frame ---------------------------------------------------------------
  void frame(float realDeltaSeconds);
  void runFrames(int count, float deltaSeconds);
  void runSeconds(float seconds, float deltaSeconds);

  // --- objects -------------------------------------------------------------
  GameObject& createObject(std::string name);
  // Used by scene loading: objects that are created but not yet woken.
  GameObject& createDormantObject(std::string name, int sceneId);
  void wakeObjects(const std::vector<GameObject*>& inFileOrder);
  void destroy(GameObject& object);
  void destroy(Component& component);
  void markPersistent(GameObject& object);
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> rootObjects() const;

  // --- scenes --------------------------------------------------------------
  void setSceneSource(std::unique_ptr<SceneSource> source);
  SceneSource* sceneSource() const { return source_.get(); }
  const std::vector<std::string>& sceneList() const { return sceneList_; }
  int sceneIndex(std::string_view name) const;
  // Loads at once (used at launch). False when the scene cannot be loaded.
  bool loadSceneNow(std::string_view name);
  void requestLoad(std::string_view name);
  void requestLoad(int buildIndex);
  std::shared_ptr<AsyncOperation> requestLoadAsync(std::string_view name);
  const Scene& activeScene() const { return activeScene_; }
  // Runs once, after the first scene has woken and before anything starts.
  void setLoadTimeInitializer(std::function<void()> initializer);
  // A background load then ends at the end of the frame that asked for it,
  // however long its thread takes: the frames (and game time) that pass while
  // it loads do not depend on the machine. For fixed-step runs (headless).
  void setWaitForLoads(bool wait) { waitForLoads_ = wait; }

  // --- systems -------------------------------------------------------------
  template <class T>
  T& system() {
    auto it = systemIndex_.find(typeid(T));
    if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    addSystem(typeid(T), std::move(owned));
    return ref;
  }
  template <class T>
  T* findSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // --- called by components -------------------------------------------------
  void registerComponent(Component& c);
  void addInvocation(Component& c, std::string_view method, float delay, float interval, bool repeat);
  void cancelInvocations(const Component& c, std::string_view method, bool all);
  bool isInvoking(const Component& c, std::string_view method, bool any) const;
  RoutineId startRoutine(Component& owner, Routine routine);
  void stopRoutine(const Component& owner, RoutineId id);
  void stopRoutinesOf(const Component& owner);

  // Runs a callback; an exception is logged with where it came from.
  static void safeCall(Component& c, const char* what, const std::function<void()>& fn);

 private:
  struct Invocation;
  struct RoutineEntry;

  void addSystem(std::type_index type, std::unique_ptr<System> system);
  void runFrame(float realDeltaSeconds);
  void startPass();
  void fixedSteps();
  void updatePass(void (Component::*callback)(), const char* name);
  void invocationPass();
  void routinePass();
  void resumeRoutine(RoutineEntry& entry);
  bool routineWaitOver(const RoutineEntry& entry) const;
  void endOfFrame();
  void removeDestroyed();
  void destroyNow(GameObject& object);
  void switchScene(const std::string& name, std::shared_ptr<PreparedScene> prepared);
  void finishAsyncLoads();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null once destroyed
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  bool removing_ = false;

  std::vector<std::unique_ptr<Invocation>> invocations_;
  std::uint64_t invocationSeq_ = 0;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::uint64_t routineSeq_ = 0;

  std::unique_ptr<SceneSource> source_;
  std::vector<std::string> sceneList_;
  Scene activeScene_;
  int nextSceneId_ = 1;
  std::string pendingScene_;
  bool firstSceneLoaded_ = false;
  bool waitForLoads_ = false;
  std::function<void()> loadTimeInitializer_;
  struct AsyncLoad;  // WorldQueues.h: a scene read on a worker thread
  std::vector<std::unique_ptr<AsyncLoad>> asyncLoads_;

  std::array<std::unique_ptr<System>, kPhaseCount> systems_;  // by phase
  std::unordered_map<std::type_index, System*> systemIndex_;

  Time::Clock clock_;
  World* previous_ = nullptr;
};

}  // namespace engine
