#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
World* currentWorld = nullptr;
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

namespace detail {
double gameTimeNow() { return Time::clock().inFixedStep ? Time::clock().fixedTime : Time::clock().time; }
double realTimeNow() { return Time::clock().unscaledTime; }
}  // namespace detail

struct World::Invocation {
  Component* owner;
  std::shared_ptr<LifeToken> token;
  std::string method;
  const InvokeTable::Method* call;
  double due;
  float interval;
  bool repeat;
  std::uint64_t seq;
  bool cancelled = false;
};

struct World::RoutineEntry {
  std::uint64_t id;
  Component* owner;
  std::shared_ptr<LifeToken> token;
  Routine::HandleType handle;
  std::int64_t lastResumeFrame;
  bool running = false;
  bool dead = false;
};

World::World() {
  previous_ = currentWorld;
  currentWorld = this;
  Time::reset();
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
  systems_.clear();
  currentWorld = previous_;
}

World* World::current() { return currentWorld; }

World& World::get() {
  if (!currentWorld) throw std::logic_error("no world is running");
  return *currentWorld;
}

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
  for (GameObject* g : inFileOrder) {
    Transform* p = g->transform().parent();
    g->activeInHierarchy_ = g->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  }
  for (GameObject* g : inFileOrder)
    if (g->activeInHierarchy_ && !g->destroyPending_) g->wake();
}

void World::registerComponent(Component& c) { components_.push_back(&c); }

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

std::vector<GameObject*> World::rootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
  return out;
}

// --- systems ---------------------------------------------------------------

void World::addSystem(std::type_index type, std::unique_ptr<System> system) {
  systemIndex_[type] = system.get();
  systems_.push_back(std::move(system));
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](auto& a, auto& b) { return a->order() < b->order(); });
}

// --- frame -----------------------------------------------------------------

void World::frame(float realDeltaSeconds) {
  Time::Clock& clock = Time::clock();
  float dt = std::clamp(realDeltaSeconds, 0.0f, Time::kMaximumDeltaTime);
  clock.frameCount++;
  clock.unscaledDeltaTime = dt;
  clock.unscaledTime += dt;
  clock.deltaTime = dt * clock.timeScale;
  clock.time += clock.deltaTime;
  Input::beginFrame();

  startPass();
  fixedSteps();
  updatePass(&Component::Update, "Update");
  invocationPass();
  routinePass();
  updatePass(&Component::LateUpdate, "LateUpdate");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->lateUpdate();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
  endOfFrame();
}

void World::runFrames(int count, float deltaSeconds) {
  for (int i = 0; i < count; ++i) frame(deltaSeconds);
}

void World::runSeconds(float seconds, float deltaSeconds) {
  double target = Time::clock().unscaledTime + seconds;
  while (Time::clock().unscaledTime + kTimeEpsilon < target) frame(deltaSeconds);
}

void World::startPass() {
  size_t n = components_.size();  // components added during this pass start next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || c->started_ || !c->awoken_ || !c->enabled_) continue;
    GameObject& g = *c->owner_;
    if (!g.activeInHierarchy_ || g.destroyPending_) continue;
    c->started_ = true;
    safeCall(*c, "Start", [c] { c->Start(); });
  }
}

void World::fixedSteps() {
  Time::Clock& clock = Time::clock();
  if (clock.timeScale <= 0.0f) return;
  clock.fixedAccumulator += clock.deltaTime;
  while (clock.fixedAccumulator + kTimeEpsilon >= Time::kFixedDeltaTime) {
    clock.fixedAccumulator -= Time::kFixedDeltaTime;
    clock.fixedTime += Time::kFixedDeltaTime;
    clock.inFixedStep = true;
    updatePass(&Component::FixedUpdate, "FixedUpdate");
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(Time::kFixedDeltaTime);
    clock.inFixedStep = false;
  }
}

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

// --- invocations -------------------------------------------------------------

void World::addInvocation(Component& c, std::string_view method, float delay, float interval, bool repeat) {
  const InvokeTable* table = c.invokeTable();
  const InvokeTable::Method* call = table ? table->find(method) : nullptr;
  if (!call) {
    Log::error("Trying to Invoke method: " + std::string(c.typeName()) + "." + std::string(method) +
               " couldn't be called.");
    return;
  }
  if (repeat && interval <= 0.0f) {
    Log::error("InvokeRepeating of " + std::string(method) + " needs an interval above 0; invoked once");
    repeat = false;
  }
  auto inv = std::make_unique<Invocation>();
  inv->owner = &c;
  inv->token = c.lifeToken();
  inv->method = std::string(method);
  inv->call = call;
  inv->due = detail::gameTimeNow() + std::max(0.0f, delay);
  inv->interval = interval;
  inv->repeat = repeat;
  inv->seq = ++invocationSeq_;
  invocations_.push_back(std::move(inv));
}

void World::cancelInvocations(const Component& c, std::string_view method, bool all) {
  for (auto& inv : invocations_)
    if (inv->owner == &c && (all || inv->method == method)) inv->cancelled = true;
}

bool World::isInvoking(const Component& c, std::string_view method, bool any) const {
  for (auto& inv : invocations_)
    if (!inv->cancelled && inv->token->alive && inv->owner == &c && (any || inv->method == method)) return true;
  return false;
}

void World::invocationPass() {
  double now = Time::clock().time + kTimeEpsilon;
  std::uint64_t passMark = invocationSeq_;  // added during the pass wait for the next one
  std::vector<Invocation*> due;
  for (auto& inv : invocations_)
    if (!inv->cancelled && inv->seq <= passMark && inv->due <= now) due.push_back(inv.get());
  std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) {
    return a->due != b->due ? a->due < b->due : a->seq < b->seq;
  });
  for (Invocation* inv : due) {
    if (inv->cancelled) continue;
    if (!inv->token->alive || inv->owner->gameObject().destroyPending_) {
      inv->cancelled = true;
      continue;
    }
    if (inv->repeat) inv->due += inv->interval;
    else inv->cancelled = true;
    Component& c = *inv->owner;
    const InvokeTable::Method* call = inv->call;
    try {
      (*call)(c);
    } catch (const std::exception& e) {
      Log::error(std::string(c.typeName()) + "." + inv->method + " (invoked) on '" + c.gameObject().name() +
                 "': " + e.what());
    }
  }
  std::erase_if(invocations_, [](auto& inv) { return inv->cancelled || !inv->token->alive; });
}

// --- routines ----------------------------------------------------------------

RoutineId World::startRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Log::error("Coroutine couldn't be started because the game object '" + owner.gameObject().name() +
               "' is inactive!");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = ++routineSeq_;
  entry->owner = &owner;
  entry->token = owner.lifeToken();
  entry->handle = routine.release();
  entry->lastResumeFrame = Time::clock().frameCount;
  RoutineEntry& e = *entry;
  routines_.push_back(std::move(entry));
  RoutineId id{e.id};
  resumeRoutine(e);  // the first step runs inside the call
  return id;
}

void World::resumeRoutine(RoutineEntry& e) {
  e.running = true;
  e.lastResumeFrame = Time::clock().frameCount;
  e.handle.promise().wait = RoutineWait{};
  e.handle.resume();
  e.running = false;
  if (e.handle.done()) e.dead = true;
}

void World::stopRoutine(const Component& owner, RoutineId id) {
  for (auto& r : routines_)
    if (r->owner == &owner && r->id == id.value) r->dead = true;
}

void World::stopRoutinesOf(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner == &owner) r->dead = true;
}

bool World::routineWaitOver(const RoutineEntry& e) const {
  const RoutineWait& w = e.handle.promise().wait;
  const Time::Clock& clock = Time::clock();
  switch (w.kind) {
    case RoutineWait::Kind::GameTime: return clock.time + kTimeEpsilon >= w.until;
    case RoutineWait::Kind::RealTime: return clock.unscaledTime + kTimeEpsilon >= w.until;
    case RoutineWait::Kind::Operation: return !w.operation || w.operation->isDone();
    case RoutineWait::Kind::Predicate: return !w.predicate || w.predicate();
    default: return true;
  }
}

void World::routinePass() {
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.dead) continue;
    if (!e.token->alive || !e.owner->gameObject().activeInHierarchy() || e.owner->gameObject().destroyPending_) {
      e.dead = true;
      continue;
    }
    if (e.lastResumeFrame == Time::clock().frameCount) continue;  // a wait lasts at least a frame
    bool over = false;
    try {
      over = routineWaitOver(e);
    } catch (const std::exception& ex) {
      Log::error(std::string("Routine wait condition failed: ") + ex.what());
      e.dead = true;
      continue;
    }
    if (over) resumeRoutine(e);
  }
  std::erase_if(routines_, [](auto& r) {
    if (!r->dead || r->running) return false;
    r->handle.destroy();
    return true;
  });
}

// --- end of frame ------------------------------------------------------------

void World::endOfFrame() {
  removeDestroyed();
  finishAsyncLoads();
  if (!pendingScene_.empty()) {
    std::string name = std::exchange(pendingScene_, {});
    auto prepared = source_ ? source_->prepare(name) : nullptr;
    if (prepared) switchScene(name, std::move(prepared));
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endOfFrame();
}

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
  if (removing_) return;
  removing_ = true;
  // Callbacks may destroy more; loop until the queues stay empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto compQueue = std::exchange(componentDestroyQueue_, {});
    for (Component* c : compQueue) {
      GameObject& g = c->gameObject();
      auto it = std::find_if(g.components_.begin(), g.components_.end(), [&](auto& p) { return p.get() == c; });
      if (it == g.components_.end() || g.destroyPending_) continue;
      stopRoutinesOf(*c);
      cancelInvocations(*c, {}, true);
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        safeCall(*c, "OnDisable", [&] { c->OnDisable(); });
      }
      if (c->awoken_) safeCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
      std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
      g.components_.erase(it);
    }
    auto queue = std::exchange(destroyQueue_, {});
    for (GameObject* g : queue) destroyNow(*g);
    for (GameObject* g : queue) {
      for (auto& c : g->components_) {
        c->life_->alive = false;
        std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
      }
      g->life_->alive = false;
    }
    for (GameObject* g : queue) {
      g->transform_.detachFromParent();
      for (Transform* c : g->transform_.children_) c->parent_ = nullptr;
      g->transform_.children_.clear();
    }
    std::erase_if(objects_, [](auto& o) { return !o->life_->alive; });
  }
  std::erase(components_, nullptr);
  removing_ = false;
}

// --- scenes ------------------------------------------------------------------

void World::setSceneSource(std::unique_ptr<SceneSource> source) {
  source_ = std::move(source);
  sceneList_ = source_ ? source_->sceneList() : std::vector<std::string>{};
}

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
  AsyncLoad* raw = load.get();
  SceneSource* source = source_.get();
  load->worker = std::thread([raw, source] {
    raw->prepared = source->prepare(raw->name);
    if (raw->prepared) raw->op->progress_ = 0.9f;
    else raw->op->failed_ = true;
    raw->op->prepared_ = true;
  });
  asyncLoads_.push_back(std::move(load));
  return op;
}

void World::finishAsyncLoads() {
  for (size_t i = 0; i < asyncLoads_.size();) {
    AsyncLoad& load = *asyncLoads_[i];
    if (!load.op->prepared_ || (!load.op->failed_ && !load.op->allowSceneActivation)) {
      ++i;
      continue;
    }
    load.worker.join();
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
  activeScene_ = Scene{name, sceneIndex(name), id};
  std::vector<GameObject*> inOrder;
  for (auto& o : objects_)
    if (o->sceneId_ == id) inOrder.push_back(o.get());
  wakeObjects(inOrder);
  if (!firstSceneLoaded_) {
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
