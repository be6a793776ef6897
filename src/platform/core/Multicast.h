#pragma once
// A callback list that code attaches to and detaches from one listener at a
// time (the wheel's result, the reward clock's notifications). Attaching
// gives an id; detaching by that id removes exactly that listener. Raising
// calls every listener in the order of attachment; a listener may detach
// itself or others while the list is being raised.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Multicast {
 public:
  using Listener = std::function<void(Args...)>;

  int attach(Listener listener) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }
  // False when no listener has that id (already detached, or 0).
  bool detach(int id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
  }
  void raise(Args... args) const {
    // A copy, so that listeners changing the list do not disturb this round.
    auto round = listeners_;
    for (auto& [id, fn] : round)
      if (isAttached(id)) fn(args...);
  }
  bool isAttached(int id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; });
  }
  size_t count() const { return listeners_.size(); }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
