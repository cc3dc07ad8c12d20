#pragma once

#include <coroutine>
#include <memory>
#include <utility>

#include "engine/core/TaskScheduler.h"

namespace engine {

// What the waits of Awaitables.h return: `co_await` it once from a task. Throws OperationCanceledException
// at once, without suspending, when its token is already cancelled or the scheduler is shut down, and on
// resumption when it was cancelled while waiting.
class SchedulerAwaiter {
 public:
  SchedulerAwaiter(TaskScheduler& scheduler, WaitRequest request) noexcept
      : scheduler_(&scheduler), request_(std::move(request)) {}
  SchedulerAwaiter(SchedulerAwaiter&&) noexcept = default;
  SchedulerAwaiter& operator=(SchedulerAwaiter&&) = delete;
  // A frame destroyed while suspended here is never resumed.
  ~SchedulerAwaiter();

  bool await_ready() const;
  bool await_suspend(std::coroutine_handle<> waiting);
  void await_resume() const;

 private:
  TaskScheduler* scheduler_;
  WaitRequest request_;
  std::shared_ptr<PendingWait> wait_;
};

}  // namespace engine
