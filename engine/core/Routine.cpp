#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/detail/RoutineState.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

// A started frame is owned here only as a nested child, suspended when its parent is destroyed or done.
Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle frame) const noexcept {
  const promise_type& promise = frame.promise();
  if (promise.parent_ && promise.state_->running && !promise.startingInline_) return promise.parent_;
  if (!promise.parent_) promise.state_->End();
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() const noexcept {
  Log::ExceptionNoThrow(std::current_exception(), "A routine ended with an exception that is not a std::exception");
  // The parents waiting on this routine end with it.
  state_->End();
}

bool Routine::NestedAwaiter::await_suspend(Handle parent) const noexcept {
  // Frames are not destroyed while the routine executes, so this awaiter outlives the child's run.
  detail::RoutineState* routine = parent.promise().state_;
  if (!routine->running) return true;  // stopped meanwhile: its frames are about to go
  promise_type& child = child_.handle_.promise();
  child.state_ = routine;
  child.parent_ = parent;
  child.startingInline_ = true;
  child_.handle_.resume();
  child.startingInline_ = false;
  // Done at once: the parent goes on without suspending, unless the routine ended meanwhile.
  return !child_.handle_.done() || !routine->running;
}

}  // namespace engine
