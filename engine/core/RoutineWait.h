#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Fwd.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

// A wait inside a routine. It finds its scheduler through the routine it suspends; made by the functions below.
class RoutineWait {
 public:
  explicit RoutineWait(WaitRequest request) noexcept : request_(std::move(request)) {}
  RoutineWait(RoutineWait&&) noexcept = default;
  RoutineWait& operator=(RoutineWait&&) = delete;
  // A routine stopped while waiting is never resumed.
  ~RoutineWait();

  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> routine) {
    Suspend(routine.promise().state(), routine);
  }
  // Rethrows a predicate's exception.
  void await_resume() const;

 private:
  void Suspend(detail::RoutineState* routine, std::coroutine_handle<> frame);

  WaitRequest request_;
  std::shared_ptr<PendingWait> wait_;
};

// Scaled seconds; skips the frame it is made in, like Delay.
RoutineWait WaitForSeconds(float seconds);
RoutineWait WaitForSecondsUnscaled(float seconds);
RoutineWait WaitForNextFrame();
RoutineWait WaitForEndOfFrame();
// Checked at every update continuation point, the current frame's included.
RoutineWait WaitUntilTrue(std::function<bool()> predicate);

}  // namespace engine
