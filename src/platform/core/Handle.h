#pragma once
// Weak handles to scene objects and components. A handle knows when its target
// has been destroyed: from then on it reads as none (compares equal to
// nullptr), so "the registered one has been destroyed" is a plain test.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Shared between a target and every handle to it; cleared when the target is
// removed at the end of the frame.
struct LifeToken {
  bool alive = true;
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
  Handle(T* target, std::shared_ptr<LifeToken> token) : ptr_(target), token_(std::move(token)) {
    if (!ptr_) token_.reset();
  }
  // Any live object or component with a lifeToken() converts implicitly.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(U* target) : Handle(target, target ? target->lifeToken() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : ptr_(other.rawPointer()), token_(other.token()) {}

  T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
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
    token_.reset();
  }

  // For conversions between handle types; do not use to reach the target.
  T* rawPointer() const { return ptr_; }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

 private:
  T& checked() const {
    T* p = get();
    if (!p) throw MissingReferenceError("a reference points to an object that is missing or destroyed");
    return *p;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
