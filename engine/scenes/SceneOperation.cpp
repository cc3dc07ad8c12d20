/*
 * Handles, awaiters and routine waits share one state record and poll its done flag; the completed
 * event is a separate channel. For a task, await_ready builds the inner scheduler wait that
 * await_suspend and await_resume then use.
 */
#include "engine/scenes/SceneOperation.h"

#include "engine/core/Assert.h"
#include "engine/core/OperationCanceledException.h"
#include "engine/tasks/Awaitables.h"

namespace engine {

const std::string& SceneOperation::error() const {
  // Static, so the returned reference stays valid when the handle is empty.
  static const std::string none;
  return state_ ? state_->error : none;
}

Event<const SceneOperation&>& SceneOperation::completed() const {
  REDOUBT_ASSERT(state_, "SceneOperation::completed on an empty handle");
  return state_->completed;
}

void SceneOperation::Release() {
  if (state_) state_->released = true;
}

SceneOperation::Awaiter SceneOperation::operator co_await() const { return Awaiter(state_); }

RoutineWait SceneOperation::WaitForCompletion() const {
  REDOUBT_ASSERT(state_, "SceneOperation::WaitForCompletion on an empty handle");
  // The lambda owns a share of the state, so the wait outlives this handle.
  return WaitUntilTrue([state = state_] { return state->done; });
}

bool SceneOperation::Awaiter::await_ready() {
  REDOUBT_ASSERT(state_, "awaiting an empty SceneOperation");
  if (state_->done) return true;
  // An unfinished operation without a scheduler has nothing to poll it, so the await ends as
  // cancelled.
  if (state_->scheduler == nullptr) throw OperationCanceledException();
  wait_.emplace(WaitUntil(*state_->scheduler, [state = state_] { return state->done; }));
  return wait_->await_ready();
}

bool SceneOperation::Awaiter::await_suspend(std::coroutine_handle<> waiting) { return wait_->await_suspend(waiting); }

void SceneOperation::Awaiter::await_resume() const {
  // Empty when the operation was already done in await_ready.
  if (wait_) wait_->await_resume();
}

}  // namespace engine
