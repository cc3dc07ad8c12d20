#pragma once

#include <coroutine>
#include <utility>

#include "engine/core/Fwd.h"
#include "engine/core/RoutineWait.h"

namespace engine {

// The coroutine type of a component-owned routine. Lazy: nothing runs until RoutineRunner::Start (usually
// through Component::StartRoutine), or until another routine awaits it, which runs it at once as a nested
// child owned by the same runner and resumes the parent, in the same poll, when the child finishes. Inside
// a routine only routine waits (RoutineWait.h) and nested routines can be awaited. An exception escaping a
// routine is logged and ends it together with the parents waiting on it.
class Routine {
 public:
  class promise_type;

  // Empty: starting it does nothing.
  Routine() noexcept = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

 private:
  friend class RoutineRunner;
  using Handle = std::coroutine_handle<promise_type>;
  class NestedAwaiter;

  explicit Routine(Handle handle) noexcept : handle_(handle) {}

  Handle handle_;
};

class Routine::promise_type {
 public:
  class FinalAwaiter {
   public:
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle frame) const noexcept;
    void await_resume() const noexcept {}
  };

  Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() const noexcept;

  // By value: a wait is used once, and the awaiter then lives in this frame.
  RoutineWait await_transform(RoutineWait&& wait) const noexcept { return std::move(wait); }
  RoutineWait await_transform(RoutineWait& wait) const noexcept { return std::move(wait); }
  NestedAwaiter await_transform(Routine&& child) const noexcept;
  NestedAwaiter await_transform(Routine& child) const noexcept;
  template <class Other>
  void await_transform(Other&&) const {
    static_assert(!sizeof(Other*), "A routine can only await routine waits (RoutineWait.h) and other routines");
  }

  detail::RoutineState* state() const noexcept { return state_; }

 private:
  friend class RoutineRunner;
  friend class Routine::NestedAwaiter;

  detail::RoutineState* state_ = nullptr;  // set when started
  Handle parent_;                          // set when nested
  bool startingInline_ = false;            // inside the parent's await_suspend, which resumes the parent itself
};

class Routine::NestedAwaiter {
 public:
  explicit NestedAwaiter(Routine child) noexcept : child_(std::move(child)) {}
  bool await_ready() const noexcept { return !child_.handle_; }
  // Runs the child here rather than by symmetric transfer, so a loop over children that finish at once
  // does not nest stack frames.
  bool await_suspend(Handle parent) const noexcept;
  void await_resume() const noexcept {}

 private:
  Routine child_;  // owns the child's frame while the parent waits on it
};

inline Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& child) const noexcept {
  return NestedAwaiter(std::move(child));
}

inline Routine::NestedAwaiter Routine::promise_type::await_transform(Routine& child) const noexcept {
  return NestedAwaiter(std::move(child));
}

}  // namespace engine
