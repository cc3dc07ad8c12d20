/*
 * Links a coroutine to the scheduler through a shared ResumeHandle, which carries the resume call
 * one way and the canceled and error outcome the other.
 */
#include "engine/tasks/SchedulerAwaiter.h"

#include <utility>

#include "engine/core/Assert.h"

namespace engine {

namespace {

class ResumeHandle final : public PendingWait {
 public:
  explicit ResumeHandle(std::coroutine_handle<> waiting) : waiting_(waiting) {}
  void Resume() override { waiting_.resume(); }

 private:
  std::coroutine_handle<> waiting_;
};

}  // namespace

SchedulerAwaiter::~SchedulerAwaiter() {
  if (wait_ != nullptr) wait_->abandoned = true;
}

bool SchedulerAwaiter::await_ready() const {
  // Ready here means cancelled: wait_ stays null, which await_resume turns into the exception.
  return scheduler_->IsShutdown() || request_.token.IsCancellationRequested();
}

bool SchedulerAwaiter::await_suspend(std::coroutine_handle<> waiting) {
  REDOUBT_ASSERT(wait_ == nullptr, "A wait can be awaited only once");
  wait_ = std::make_shared<ResumeHandle>(waiting);
  if (scheduler_->Register(std::move(request_), wait_)) return true;
  // Registration was refused; returning false continues the coroutine at once, and await_resume
  // throws.
  wait_->canceled = true;
  return false;
}

void SchedulerAwaiter::await_resume() const {
  if (wait_ == nullptr || wait_->canceled) throw OperationCanceledException();
  if (wait_->error) std::rethrow_exception(wait_->error);
}

}  // namespace engine
