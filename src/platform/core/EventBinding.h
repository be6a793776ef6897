#pragma once
// A call authored in a scene: "on click, call QZ_GameController.reviveMe on the
// object GameController" (optionally with an int argument). Resolved through
// the target component's InvokeTable, so only listed methods can be bound.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {

struct EventBinding {
  Handle<GameObject> target;
  std::string component;  // registered type name
  std::string method;
  std::optional<int> intArgument;

  // Calls it; logs an error when the target, component or method is missing.
  void invoke() const;
};

// A list of listeners called in order: code adds std::function listeners, scenes
// add bindings (bindings first, in authored order, then code listeners).
class Event {
 public:
  using Listener = std::function<void()>;
  int AddListener(Listener listener);
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke() const;
  size_t listenerCount() const { return listeners_.size() + bindings.size(); }

  std::vector<EventBinding> bindings;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
