#pragma once
// Weak handles to scene objects and components. A handle knows when its target
// has been destroyed: from then on it reads as none (compares equal to
// nullptr), so "the registered one has been destroyed" is a plain test.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// The generational id of a target: every scene object and component holds
// one slot of a process-wide table while it exists. Removing the target (at
// the end of the frame) bumps the slot's generation, so every token that
// remembers the old generation reads as dead from then on, and the slot goes
// to the next object. The table outlives every world, so a handle kept past
// its world is still safe to ask. Main thread only, like the world.
class LifeToken {
 public:
  LifeToken() = default;  // refers to nothing; never alive
  static LifeToken acquire();
  // The target is gone: every copy of this token reads as dead. Idempotent.
  void release();
  bool alive() const { return generation_ != 0 && generations()[index_] == generation_; }
  // Slots in the table (live and free), for tests and benchmarks.
  static std::size_t slotCount() { return generations().size(); }
  bool operator==(const LifeToken&) const = default;

 private:
  // Current generation by slot. Never freed, so tokens can be asked until
  // the process ends (static destructors included).
  static std::vector<std::uint32_t>& generations() {
    static auto* table = new std::vector<std::uint32_t>();
    return *table;
  }
  static std::vector<std::uint32_t>& freeSlots() {
    static auto* slots = new std::vector<std::uint32_t>();
    return *slots;
  }
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// Thrown when code dereferences a handle whose target is gone. The frame loop
// catches it around each callback, logs it and goes on, so one broken
// reference does not take the game down.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target, LifeToken token) : ptr_(target), token_(token) {
    if (!ptr_) token_ = {};
  }
  // Any live object or component with a lifeToken() converts implicitly.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(U* target) : Handle(target, target ? target->lifeToken() : LifeToken{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : ptr_(other.rawPointer()), token_(other.token()) {}

  T* get() const { return token_.alive() ? ptr_ : nullptr; }
  T* operator->() const { return &checked(); }
  T& operator*() const { return checked(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Handle& h, std::nullptr_t) { return h.get() == nullptr; }
  template <class U>
  friend bool operator==(const Handle& a, const Handle<U>& b) {
    return a.get() == b.get();
  }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

  void reset() {
    ptr_ = nullptr;
    token_ = {};
  }

  // For conversions between handle types; do not use to reach the target.
  T* rawPointer() const { return ptr_; }
  const LifeToken& token() const { return token_; }

 private:
  T& checked() const {
    T* p = get();
    if (!p) throw MissingReferenceError("a reference points to an object that is missing or destroyed");
    return *p;
  }

  T* ptr_ = nullptr;
  LifeToken token_;
};

}  // namespace engine
