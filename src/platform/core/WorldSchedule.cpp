// Invocations by name and routines: the world's two time-driven queues.
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/WorldQueues.h"

namespace engine {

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
  // A negative delay counts as 0. At time 2.0 a delay of 0.5 gives due 2.5; inside a fixed step
  // the sum starts from fixedTime instead.
  inv->due = (clock_.inFixedStep ? clock_.fixedTime : clock_.time) + std::max(0.0f, delay);
  inv->interval = interval;
  inv->repeat = repeat;
  inv->seq = ++invocationSeq_;
  invocations_.push_back(std::move(inv));
}

// Marks entries instead of erasing them, because invocationPass may be running and holds pointers
// to them; the pass erases them at its end.
void World::cancelInvocations(const Component& c, std::string_view method, bool all) {
  for (auto& inv : invocations_)
    if (inv->owner == &c && (all || inv->method == method)) inv->cancelled = true;
}

// Entries of dead components stay queued until the next pass ends. The token check keeps them from
// being counted for a new component at the same address.
bool World::isInvoking(const Component& c, std::string_view method, bool any) const {
  for (auto& inv : invocations_)
    if (!inv->cancelled && inv->token.alive() && inv->owner == &c && (any || inv->method == method)) return true;
  return false;
}

// Collects the due entries, runs them in order of due time and then of being added, and erases the
// finished ones last. With due 0.5 and time 0.4999999 the slack makes now about 0.5000009, so the
// call runs in this pass.
void World::invocationPass() {
  double now = clock_.time + kTimeEpsilon;
  std::uint64_t passMark = invocationSeq_;  // added during the pass wait for the next one
  std::vector<Invocation*> due;
  for (auto& inv : invocations_)
    if (!inv->cancelled && inv->seq <= passMark && inv->due <= now) due.push_back(inv.get());
  std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) {
    return a->due != b->due ? a->due < b->due : a->seq < b->seq;
  });
  for (Invocation* inv : due) {
    // Checked again here, since a call earlier in this pass may have cancelled it.
    if (inv->cancelled) continue;
    // The token comes first: owner may be read only while it is alive.
    if (!inv->token.alive() || inv->owner->gameObject().destroyPending_) {
      inv->cancelled = true;
      continue;
    }
    // Updated before the call, so a one-shot method no longer counts as pending while it runs and
    // may queue itself again. Repeats step from the old due time, not from now, and run once per
    // pass: due 1.0 with interval 0.1 at time 1.35 moves to 1.1 and catches up over the next
    // passes.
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
  std::erase_if(invocations_, [](auto& inv) { return inv->cancelled || !inv->token.alive(); });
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
  entry->lastResumeFrame = clock_.frameCount;
  // The entry is on the heap, so e stays valid when the first step starts more routines and
  // routines_ grows.
  RoutineEntry& e = *entry;
  routines_.push_back(std::move(entry));
  RoutineId id{e.id};
  resumeRoutine(e);  // the first step runs inside the call
  return id;
}

// Runs the routine to its next suspension or its end. The old wait is cleared first so that it
// can't carry over to the new suspension, and running keeps routinePass from destroying the
// coroutine while it executes.
void World::resumeRoutine(RoutineEntry& e) {
  e.running = true;
  e.lastResumeFrame = clock_.frameCount;
  e.handle.promise().wait = RoutineWait{};
  e.handle.resume();
  e.running = false;
  if (e.handle.done()) e.dead = true;
}

// Only marks the entry, so a routine can stop itself while running; routinePass destroys it later.
// An id that belongs to another component has no effect.
void World::stopRoutine(const Component& owner, RoutineId id) {
  for (auto& r : routines_)
    if (r->owner == &owner && r->id == id.value) r->dead = true;
}

void World::stopRoutinesOf(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner == &owner) r->dead = true;
}

// Game and real time waits read different clocks. With until 3.0000005 and time 3.0 the slack ends
// the wait; a null operation counts as finished.
bool World::routineWaitOver(const RoutineEntry& e) const {
  const RoutineWait& w = e.handle.promise().wait;
  const Time::Clock& clock = clock_;
  switch (w.kind) {
    case RoutineWait::Kind::GameTime: return clock.time + kTimeEpsilon >= w.until;
    case RoutineWait::Kind::RealTime: return clock.unscaledTime + kTimeEpsilon >= w.until;
    case RoutineWait::Kind::Operation: return !w.operation || w.operation->isDone();
    default: return true;
  }
}

void World::routinePass() {
  // Routines started during the pass land beyond n and are not visited, as startRoutine has
  // already run their first step. Indexing is needed because such a push_back may reallocate the
  // vector.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.dead) continue;
    // An inactive object ends its routines for good; they don't go on when it is active again.
    if (!e.token.alive() || !e.owner->gameObject().activeInHierarchy() || e.owner->gameObject().destroyPending_) {
      e.dead = true;
      continue;
    }
    if (e.lastResumeFrame == clock_.frameCount) continue;  // a wait lasts at least a frame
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
    // The handle doesn't free the coroutine by itself, so it is destroyed here, just before its
    // entry goes.
    r->handle.destroy();
    return true;
  });
}

}  // namespace engine
