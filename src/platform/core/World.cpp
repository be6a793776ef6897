/*
 * Drives the frame and the life of objects and components. Components sit in one flat list that
 * the passes walk by index, and each stores its own index, so a removal can blank its slot without
 * a search. Destruction has two stages: destroy() only marks and queues, and removeDestroyed()
 * later runs the callbacks, ends the handles and frees the memory. Systems live in an array
 * indexed by phase, which fixes their order in every hook. The static helpers find their world
 * through a file-local pointer that constructors, destructors and frame() swap.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/WorldQueues.h"

namespace engine {
namespace {
World* currentWorld = nullptr;
}  // namespace

namespace detail {
double gameTimeNow() { return Time::clock().inFixedStep ? Time::clock().fixedTime : Time::clock().time; }
double realTimeNow() { return Time::clock().unscaledTime; }
}  // namespace detail

// Worlds form a chain through previous_: a new one becomes current, and its destructor hands the
// role back to the one before it.
World::World() {
  previous_ = currentWorld;
  currentWorld = this;
}

World::~World() {
  for (auto& load : asyncLoads_)
    if (load->worker.joinable()) load->worker.join();
  // Every object goes, persistent ones too; callbacks still run so that
  // components release what they hold.
  for (auto& o : objects_)
    if (!o->destroyPending_) destroy(*o);
  removeDestroyed();
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  // Systems go after the objects, so that OnDisable and OnDestroy can still reach them.
  for (auto& s : systems_) s.reset();
  currentWorld = previous_;
}

World* World::current() { return currentWorld; }

World& World::get() {
  if (!currentWorld) throw std::logic_error("no world is running");
  return *currentWorld;
}

// Catches std::exception and what derives from it, so one failing callback does not stop the loop
// that called it; other thrown types pass through.
void World::safeCall(Component& c, const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::error(std::string(c.typeName()) + "." + what + " on '" + c.gameObject().name() + "': " + e.what());
  }
}

// --- objects ---------------------------------------------------------------

GameObject& World::createObject(std::string name) {
  GameObject& g = createDormantObject(std::move(name), activeScene_.id);
  g.adopted_ = true;
  g.activeInHierarchy_ = g.activeSelf_;
  return g;
}

GameObject& World::createDormantObject(std::string name, int sceneId) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& g = *objects_.back();
  g.sceneId_ = sceneId;
  return g;
}

void World::wakeObjects(const std::vector<GameObject*>& inFileOrder) {
  // Adopt everything first so that wake callbacks can find and activate any
  // object of the new scene.
  for (GameObject* g : inFileOrder) g->adopted_ = true;
  // A child reads the flag its parent was just given, so parents must come before their children
  // in the list.
  for (GameObject* g : inFileOrder) {
    Transform* p = g->transform().parent();
    g->activeInHierarchy_ = g->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  }
  // Both flags are tested again for each object, because an earlier wake callback may have
  // deactivated or destroyed a later one.
  for (GameObject* g : inFileOrder)
    if (g->activeInHierarchy_ && !g->destroyPending_) g->wake();
}

void World::registerComponent(Component& c) {
  c.order_ = components_.size();
  components_.push_back(&c);
}

// The mark takes effect at once: find() and the update passes skip the object for the rest of the
// frame, while its memory stays valid until removeDestroyed(). Children are queued after their
// parent, and the early return keeps an object from being queued twice.
void World::destroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  for (auto& c : object.components_) c->destroyRequested_ = true;
  destroyQueue_.push_back(&object);
  for (Transform* c : object.transform().children()) destroy(c->gameObject());
}

void World::destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  componentDestroyQueue_.push_back(&component);
}

// Marks the whole tree from its root, even when a child is passed in.
void World::markPersistent(GameObject& object) {
  Transform& root = object.transform().root();
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().sceneId_ = kPersistentScene;
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

GameObject* World::find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyPending_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

// Unlike the find functions, this includes inactive objects and those waiting for destruction.
std::vector<GameObject*> World::rootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
  return out;
}

// --- systems ---------------------------------------------------------------

void World::addSystem(std::type_index type, std::unique_ptr<System> system) {
  System* raw = system.get();
  auto& slot = systems_[static_cast<int>(system->phase())];
  // Checked before anything is stored, so a refused system leaves both the array and the type
  // index unchanged.
  if (slot) throw std::logic_error("two systems share a phase of the frame; give each its own");
  slot = std::move(system);
  systemIndex_[type] = raw;
}

// --- frame -----------------------------------------------------------------

void World::frame(float realDeltaSeconds) {
  // While it runs, this world is the one the static helpers see, even when a
  // newer world exists.
  struct Current {
    World* outer;
    // Restoring in a destructor also covers an exception leaving runFrame, and lets one world's
    // frame run inside another's.
    ~Current() { currentWorld = outer; }
  } current{std::exchange(currentWorld, this)};
  runFrame(realDeltaSeconds);
}

void World::runFrame(float realDeltaSeconds) {
  Time::Clock& clock = clock_;
  // The cap applies to real time as well: a 0.5 s hitch advances unscaledTime by 0.1 s, and game
  // time by 0.05 s at a time scale of 0.5.
  float dt = std::clamp(realDeltaSeconds, 0.0f, Time::kMaximumDeltaTime);
  clock.frameCount++;
  clock.unscaledDeltaTime = dt;
  clock.unscaledTime += dt;
  clock.deltaTime = dt * clock.timeScale;
  clock.time += clock.deltaTime;
  Input::beginFrame();

  startPass();
  fixedSteps();
  for (auto& s : systems_)
    if (s) s->afterFixedSteps();
  updatePass(&Component::Update, "Update");
  invocationPass();
  routinePass();
  updatePass(&Component::LateUpdate, "LateUpdate");
  for (auto& s : systems_)
    if (s) s->lateUpdate();
  for (auto& s : systems_)
    if (s) s->render();
  endOfFrame();
}

void World::runFrames(int count, float deltaSeconds) {
  for (int i = 0; i < count; ++i) frame(deltaSeconds);
}

// Counts on the unscaled clock, so the time scale does not change the number of frames. Because of
// the cap in runFrame, 1 s in steps of 0.25 s takes ten frames.
void World::runSeconds(float seconds, float deltaSeconds) {
  double target = clock_.unscaledTime + seconds;
  while (clock_.unscaledTime + kTimeEpsilon < target) frame(deltaSeconds);
}

void World::startPass() {
  size_t n = components_.size();  // components added during this pass start next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || c->started_ || !c->awoken_ || !c->enabled_) continue;
    GameObject& g = *c->owner_;
    if (!g.activeInHierarchy_ || g.destroyPending_) continue;
    // Set before the call, so a Start that throws is not repeated and the component still gets its
    // updates.
    c->started_ = true;
    safeCall(*c, "Start", [c] { c->Start(); });
  }
}

void World::fixedSteps() {
  Time::Clock& clock = clock_;
  // While paused the accumulator keeps its value, so interpolated poses hold still.
  if (clock.timeScale <= 0.0f) return;
  clock.fixedFed += clock.deltaTime;
  // Rounding to whole microseconds absorbs float error: 0.02f is slightly below 0.02 but still
  // gives 20000 and one step. With 0.05 s fed in total, 50000 / 20000 makes two steps due and
  // leaves 0.01 s in the accumulator.
  const std::int64_t fedMicros = std::llround(clock.fixedFed * 1e6);
  const std::int64_t dueTicks = fedMicros / Time::kFixedStepMicros;
  while (clock.fixedTicks < dueTicks) {
    ++clock.fixedTicks;
    clock.fixedTime = double(clock.fixedTicks) * Time::kFixedDeltaTime;
    clock.fixedAccumulator = clock.fixedFed - clock.fixedTime;
    // While this is set, Time::time() and Time::deltaTime() return the fixed values to the
    // callbacks.
    clock.inFixedStep = true;
    updatePass(&Component::FixedUpdate, "FixedUpdate");
    for (auto& s : systems_)
      if (s) s->fixedStep(Time::kFixedDeltaTime);
    clock.inFixedStep = false;
  }
  clock.fixedAccumulator = clock.fixedFed - clock.fixedTime;
}

// The flags are read when a component's turn comes, so one disabled earlier in the same pass is
// skipped. A component created during the pass waits, as it must go through startPass first.
void World::updatePass(void (Component::*callback)(), const char* name) {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || !c->started_ || !c->enabled_) continue;
    GameObject& g = *c->owner_;
    if (!g.activeInHierarchy_ || g.destroyPending_) continue;
    try {
      (c->*callback)();
    } catch (const std::exception& e) {
      Log::error(std::string(c->typeName()) + "." + name + " on '" + g.name() + "': " + e.what());
    }
  }
}

// --- end of frame ------------------------------------------------------------

void World::endOfFrame() {
  removeDestroyed();
  finishAsyncLoads();
  if (!pendingScene_.empty()) {
    // The request is cleared before the switch, so this step does not wipe one made by a callback
    // during it. If prepare() fails, the current scene stays.
    std::string name = std::exchange(pendingScene_, {});
    auto prepared = source_ ? source_->prepare(name) : nullptr;
    if (prepared) switchScene(name, std::move(prepared));
  }
  for (auto& s : systems_)
    if (s) s->endOfFrame();
}

// Every OnDisable on the object runs before its first OnDestroy, with routines and invocations
// already stopped, so none can resume on a component that is being taken down.
void World::destroyNow(GameObject& g) {
  bool wasActive = g.activeInHierarchy_;
  for (auto& c : g.components_) {
    stopRoutinesOf(*c);
    cancelInvocations(*c, {}, true);
    if (wasActive && c->enableCalled_) {
      c->enableCalled_ = false;
      safeCall(*c, "OnDisable", [&] { c->OnDisable(); });
    }
  }
  for (auto& c : g.components_)
    if (c->awoken_) safeCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
  g.activeInHierarchy_ = false;
}

void World::removeDestroyed() {
  // A nested call returns at once; the outer loop picks up whatever was queued meanwhile.
  if (removing_) return;
  removing_ = true;
  // Callbacks may destroy more; loop until the queues stay empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto compQueue = std::exchange(componentDestroyQueue_, {});
    for (Component* c : compQueue) {
      GameObject& g = c->gameObject();
      auto it = std::find_if(g.components_.begin(), g.components_.end(), [&](auto& p) { return p.get() == c; });
      // If the owner is going too, destroyNow() runs this component's callbacks, so handling it
      // here would run them twice.
      if (it == g.components_.end() || g.destroyPending_) continue;
      stopRoutinesOf(*c);
      cancelInvocations(*c, {}, true);
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        safeCall(*c, "OnDisable", [&] { c->OnDisable(); });
      }
      if (c->awoken_) safeCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
      // Blanked rather than erased, because erasing would shift the indices the other components
      // hold in order_.
      components_[c->order_] = nullptr;
      g.components_.erase(it);
    }
    auto queue = std::exchange(destroyQueue_, {});
    // The batch goes in separate passes: all callbacks run before any handle is released, so they
    // can still reach the other objects being destroyed with theirs.
    for (GameObject* g : queue) destroyNow(*g);
    for (GameObject* g : queue) {
      for (auto& c : g->components_) {
        c->life_.release();
        components_[c->order_] = nullptr;
      }
      g->life_.release();
    }
    // Links are cut on both sides before the memory goes, or survivors would keep dangling
    // pointers. A surviving child becomes a root.
    for (GameObject* g : queue) {
      g->transform_.detachFromParent();
      for (Transform* c : g->transform_.children_) c->parent_ = nullptr;
      g->transform_.children_.clear();
    }
    std::erase_if(objects_, [](auto& o) { return !o->life_.alive(); });
  }
  // Compact once: the survivors keep their creation order.
  std::size_t kept = 0;
  for (Component* c : components_)
    if (c) {
      // The stored index must follow the move: in {A, null, B}, B goes from 2 to 1, and its later
      // removal blanks slot 1.
      c->order_ = kept;
      components_[kept++] = c;
    }
  components_.resize(kept);
  removing_ = false;
}

}  // namespace engine
