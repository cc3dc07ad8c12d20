/*
 * Waits for a routine by polling: await_ready builds a WaitUntil on the routine's running state,
 * and suspending and resuming pass through to that inner wait.
 */
#include "engine/tasks/RoutineAwaiter.h"

#include <utility>

#include "engine/core/OperationCanceledException.h"
#include "engine/core/World.h"
#include "engine/tasks/Awaitables.h"

namespace engine {

bool RoutineAwaiter::await_ready() {
  // Checked first, so a cancelled token throws even when the routine has already ended.
  if (token_.IsCancellationRequested()) throw OperationCanceledException();
  if (!routine_.IsRunning() || scheduler_ == nullptr) return true;
  wait_.emplace(WaitUntil(
      *scheduler_, [routine = routine_] { return !routine.IsRunning(); }, std::move(token_)));
  // True when the scheduler is shut down; await_resume then throws through the inner wait.
  return wait_->await_ready();
}

void RoutineAwaiter::await_resume() const {
  if (wait_) wait_->await_resume();
}

RoutineAwaiter WaitForRoutine(TaskScheduler& scheduler, RoutineHandle routine, CancellationToken token) {
  return RoutineAwaiter(scheduler, std::move(routine), std::move(token));
}

RoutineAwaiter WaitForRoutine(World& world, RoutineHandle routine, CancellationToken token) {
  return RoutineAwaiter(world.tasks(), std::move(routine), std::move(token));
}

}  // namespace engine
