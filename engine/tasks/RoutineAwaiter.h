#pragma once

#include <coroutine>
#include <optional>
#include <utility>

#include "engine/core/CancellationToken.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TaskScheduler.h"
#include "engine/tasks/SchedulerAwaiter.h"

namespace engine {

class World;

// Lets a task wait for a component's routine (`co_await handle`, or `co_await WaitForRoutine(world, handle, token)`
// to cancel the wait), as the loading steps of
// start-up do. The task resumes once the routine is no longer running, whether it finished, failed or was
// stopped: StopRoutine, its object deactivated or destroyed. It cannot tell these apart; the routine's owner
// knows why. A routine that is not running (an empty handle included) lets the task go on at once, without
// suspending. The end is seen at the first update continuation point after it (the same frame's when the
// routine is stopped or ends during Update or a fixed step; the next frame's when it ends in a continuation),
// as a scene operation's completion is. Like that completion, the wait throws OperationCanceledException when
// the world goes away first (its scheduler shuts down), or when `token` is cancelled.
class RoutineAwaiter {
 public:
  RoutineAwaiter(TaskScheduler& scheduler, RoutineHandle routine, CancellationToken token = {}) noexcept
      : scheduler_(&scheduler), routine_(std::move(routine)), token_(std::move(token)) {}
  // On the routine's own scheduler (`co_await handle`); a routine that is not running needs none.
  explicit RoutineAwaiter(RoutineHandle routine) noexcept
      : scheduler_(routine.scheduler()), routine_(std::move(routine)) {}

  bool await_ready();
  bool await_suspend(std::coroutine_handle<> waiting) { return wait_->await_suspend(waiting); }
  void await_resume() const;

 private:
  TaskScheduler* scheduler_;
  RoutineHandle routine_;
  CancellationToken token_;
  std::optional<SchedulerAwaiter> wait_;
};

RoutineAwaiter WaitForRoutine(TaskScheduler& scheduler, RoutineHandle routine, CancellationToken token = {});
// `co_await handle` in a task: WaitForRoutine on the routine's own scheduler, without a token.
inline RoutineAwaiter operator co_await(RoutineHandle routine) noexcept { return RoutineAwaiter(std::move(routine)); }
RoutineAwaiter WaitForRoutine(World& world, RoutineHandle routine, CancellationToken token = {});

}  // namespace engine
