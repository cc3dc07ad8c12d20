/*
 * Turns the routine waits into scheduler entries and back into resumed frames. A factory fills a
 * WaitRequest, awaiting the result calls Suspend, and Suspend registers a ResumeRoutine that a
 * later poll uses to resume the frame. The wait and the scheduler share that ResumeRoutine, so
 * either may let go first. When the wait dies with its frame, its destructor marks the shared
 * object abandoned and the scheduler drops it.
 */
#include "engine/core/RoutineWait.h"

#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/detail/RoutineState.h"

namespace engine {

namespace {

// Refers to the routine weakly, so a wait left in the scheduler does not keep an ended routine's
// state alive.
class ResumeRoutine final : public PendingWait {
 public:
  ResumeRoutine(std::weak_ptr<detail::RoutineState> routine, std::coroutine_handle<> frame)
      : routine_(std::move(routine)), frame_(frame) {}

  void Resume() override {
    std::shared_ptr<detail::RoutineState> routine = routine_.lock();
    if (routine == nullptr || !routine->running) return;
    // The strong reference moves into the call, so the state outlives the frame's run even if the
    // routine ends itself there.
    detail::RoutineState::Resume(std::move(routine), frame_);
  }

  bool IsAbandoned() const override {
    // The flag covers a destroyed frame; the checks below cover a stopped routine whose frames
    // still exist.
    if (abandoned) return true;
    const std::shared_ptr<detail::RoutineState> routine = routine_.lock();
    return routine == nullptr || !routine->running;
  }

  bool ResumeOnShutdown() const override { return false; }

 private:
  std::weak_ptr<detail::RoutineState> routine_;
  std::coroutine_handle<> frame_;
};

RoutineWait MakeWait(WaitRequest::Kind kind, double seconds = 0.0, DelayType type = DelayType::Scaled) {
  WaitRequest request;
  request.kind = kind;
  // Negative and NaN durations fail the comparison and become 0. Such a delay still lasts until a
  // later frame, because the scheduler keeps a Delay during the frame it was registered in.
  request.seconds = seconds > 0.0 ? seconds : 0.0;
  request.delayType = type;
  return RoutineWait(std::move(request));
}

}  // namespace

RoutineWait::~RoutineWait() {
  if (wait_ != nullptr) wait_->abandoned = true;
}

void RoutineWait::Suspend(detail::RoutineState* routine, std::coroutine_handle<> frame) {
  REDOUBT_ASSERT(wait_ == nullptr, "A wait can be awaited only once");
  // A routine stopped while it runs stays suspended here until its frames are destroyed.
  if (routine == nullptr || !routine->running || routine->runner == nullptr) return;
  wait_ = std::make_shared<ResumeRoutine>(routine->weak_from_this(), frame);
  // After Shutdown nothing resumes routines: they wait for their runner to stop them.
  routine->runner->scheduler().Register(std::move(request_), wait_);
}

void RoutineWait::await_resume() const {
  if (wait_ != nullptr && wait_->error) std::rethrow_exception(wait_->error);
}

RoutineWait WaitForSeconds(float seconds) { return MakeWait(WaitRequest::Kind::Delay, seconds, DelayType::Scaled); }

RoutineWait WaitForSecondsUnscaled(float seconds) {
  return MakeWait(WaitRequest::Kind::Delay, seconds, DelayType::Unscaled);
}

RoutineWait WaitForNextFrame() { return MakeWait(WaitRequest::Kind::NextFrame); }

RoutineWait WaitForEndOfFrame() { return MakeWait(WaitRequest::Kind::EndOfFrame); }

RoutineWait WaitUntilTrue(std::function<bool()> predicate) {
  REDOUBT_ASSERT(predicate, "A wait needs a predicate");
  WaitRequest request;
  request.kind = WaitRequest::Kind::Until;
  request.predicate = std::move(predicate);
  return RoutineWait(std::move(request));
}

}  // namespace engine
