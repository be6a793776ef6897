/*
 * Runs calls bound in scenes by looking up component and method names at call time, and runs code
 * listeners registered under ids that an Event does not reuse.
 */
#include "platform/core/EventBinding.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace engine {

void EventBinding::invoke() const {
  GameObject* g = target.get();
  if (!g) {
    Log::error("A bound call to " + component + "." + method + " has no target object");
    return;
  }
  for (auto& c : g->components()) {
    // Only the first component with this name is tried; a second one of the same type is not
    // reached.
    if (c->typeName() != component) continue;
    const InvokeTable* table = c->invokeTable();
    if (table && !intArgument) {
      // Returning straight after the call matters, as the method may add components and invalidate
      // this loop.
      if (auto* m = table->find(method)) return (*m)(*c);
    } else if (table) {
      if (auto* m = table->findInt(method)) return (*m)(*c, *intArgument);
    }
    Log::error("A bound call names " + component + "." + method + ", which cannot be called");
    return;
  }
  Log::error("A bound call names " + component + " on '" + g->name() + "', which has none");
}

int Event::AddListener(Listener listener) {
  int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Event::RemoveListener(int id) {
  std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void Event::Invoke() const {
  for (const auto& b : bindings) b.invoke();
  // A listener added during the round waits for the next Invoke, and one removed during it still
  // runs.
  auto copy = listeners_;  // a listener may remove itself
  for (const auto& [id, l] : copy) l();
}

}  // namespace engine
