#pragma once
// Stepwise routines as C++20 coroutines:
//
//   engine::Routine DoClaim() {
//     co_await engine::WaitForSeconds(InitialSpinDelay);
//     spin->MakeASpin();
//   }
//   ... StartCoroutine(DoClaim());
//
// StartCoroutine runs the first step at once, inside the call. After that the
// world resumes the routine in its routine pass once its wait is over. A
// routine dies without resuming when its object becomes inactive or is
// destroyed. A wait always lasts at least until the next frame.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;

struct RoutineWait {
  enum class Kind { None, GameTime, RealTime, NextFrame, Operation };
  Kind kind = Kind::None;
  double until = 0;                                // GameTime / RealTime
  std::shared_ptr<AsyncOperation> operation;       // Operation
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using HandleType = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  HandleType release() { return std::exchange(handle_, {}); }
  bool valid() const { return bool(handle_); }

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  HandleType handle_;
};

// Identifies a started routine for StopCoroutine.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

namespace detail {
double gameTimeNow();
double realTimeNow();

struct WaitBase {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits seconds of game time: stands still while the time scale is 0.
struct WaitForSeconds : detail::WaitBase {
  explicit WaitForSeconds(float seconds) {
    wait.kind = RoutineWait::Kind::GameTime;
    wait.until = detail::gameTimeNow() + seconds;
  }
};

// Waits seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime : detail::WaitBase {
  explicit WaitForSecondsRealtime(float seconds) {
    wait.kind = RoutineWait::Kind::RealTime;
    wait.until = detail::realTimeNow() + seconds;
  }
};

struct NextFrame : detail::WaitBase {
  NextFrame() { wait.kind = RoutineWait::Kind::NextFrame; }
};

// Waits until a scene-load operation is done.
struct WaitForOperation : detail::WaitBase {
  explicit WaitForOperation(std::shared_ptr<AsyncOperation> op) {
    wait.kind = RoutineWait::Kind::Operation;
    wait.operation = std::move(op);
  }
};

}  // namespace engine
