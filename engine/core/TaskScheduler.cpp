/*
 * Takes each wait from registration to at most one resumption. Register files it by kind, a poll
 * decides its outcome, and Complete resumes or drops it. Resumed code may call back into the
 * scheduler, so the polls and Shutdown first move the waits into a local batch and never iterate a
 * member list while resuming.
 */
#include "engine/core/TaskScheduler.h"

#include <iterator>
#include <utility>

namespace engine {

TaskScheduler::TaskScheduler(const Time& time) : time_(time) {}

TaskScheduler::~TaskScheduler() { Shutdown(); }

bool TaskScheduler::Register(WaitRequest request, std::shared_ptr<PendingWait> wait) {
  if (shutdown_) return false;
  // The current frame number is stored because Delay and NextFrame must not complete in the frame
  // they were registered in.
  Entry entry{std::move(request), std::move(wait), time_.frameCount, 0.0};
  if (entry.request.kind == WaitRequest::Kind::EndOfFrame) {
    endOfFrameWaits_.push_back(std::move(entry));
  } else {
    updateWaits_.push_back(std::move(entry));
  }
  return true;
}

void TaskScheduler::PollUpdate() {
  if (updateWaits_.empty()) return;
  // Resumed code may register new waits (or shut down); it does so into the emptied member list.
  std::vector<Entry> batch;
  batch.swap(updateWaits_);
  std::vector<Entry> kept;
  for (Entry& entry : batch) {
    // The flag is read again for each entry: a wait resumed earlier in this pass may have called
    // Shutdown, which cannot reach the entries in this local batch.
    const Outcome outcome = shutdown_ ? Outcome::Canceled : EvaluateUpdate(entry);
    if (outcome == Outcome::Keep) {
      kept.push_back(std::move(entry));
    } else {
      Complete(entry, outcome);
    }
  }
  if (shutdown_) {
    // Shutdown could not see these either, so they are canceled here instead of going back into a
    // list that is already drained.
    for (Entry& entry : kept) Complete(entry, Outcome::Canceled);
    return;
  }
  // The waits that were already held stay ahead of the ones registered during this pass.
  kept.insert(kept.end(), std::make_move_iterator(updateWaits_.begin()), std::make_move_iterator(updateWaits_.end()));
  updateWaits_ = std::move(kept);
}

void TaskScheduler::PollEndOfFrame() {
  if (endOfFrameWaits_.empty()) return;
  // Waits registered while this runs belong to the next frame's end.
  std::vector<Entry> batch;
  batch.swap(endOfFrameWaits_);
  for (Entry& entry : batch) {
    Outcome outcome = Outcome::Ready;
    if (entry.wait->IsAbandoned()) {
      outcome = Outcome::Drop;
    } else if (shutdown_ || entry.request.token.IsCancellationRequested()) {
      outcome = Outcome::Canceled;
    }
    Complete(entry, outcome);
  }
}

void TaskScheduler::Shutdown() {
  // Set before draining, so code resumed below cannot register again and keep the loop going.
  shutdown_ = true;
  // Nothing new is registered from here on, so this drains.
  while (!updateWaits_.empty() || !endOfFrameWaits_.empty()) {
    std::vector<Entry> batch;
    batch.swap(updateWaits_);
    for (Entry& entry : endOfFrameWaits_) batch.push_back(std::move(entry));
    endOfFrameWaits_.clear();
    for (Entry& entry : batch) Complete(entry, Outcome::Canceled);
  }
}

TaskScheduler::Outcome TaskScheduler::EvaluateUpdate(Entry& entry) {
  // A dead waiter's predicate may refer to what is gone: never call it.
  if (entry.wait->IsAbandoned()) return Outcome::Drop;
  if (entry.request.token.IsCancellationRequested()) return Outcome::Canceled;
  switch (entry.request.kind) {
    case WaitRequest::Kind::Delay:
      // With a 0.02 s step, a 0.05 s delay made in frame 10 is kept there, reaches 0.02 in frame
      // 11 and 0.04 in frame 12, and is ready in frame 13 at 0.06.
      if (time_.frameCount == entry.frame) return Outcome::Keep;
      entry.elapsed += entry.request.delayType == DelayType::Scaled ? time_.deltaTime : time_.unscaledDeltaTime;
      return entry.elapsed >= entry.request.seconds ? Outcome::Ready : Outcome::Keep;
    case WaitRequest::Kind::NextFrame:
      return time_.frameCount > entry.frame ? Outcome::Ready : Outcome::Keep;
    case WaitRequest::Kind::Until:
    case WaitRequest::Kind::While:
      try {
        const bool value = entry.request.predicate();
        // Until is ready on true, While on false.
        return value == (entry.request.kind == WaitRequest::Kind::Until) ? Outcome::Ready : Outcome::Keep;
      } catch (...) {
        // Stored on the wait rather than thrown from the poll, so the other waits still get their
        // turn and the waiting coroutine receives it.
        entry.wait->error = std::current_exception();
        return Outcome::Failed;
      }
    case WaitRequest::Kind::EndOfFrame:
      break;
  }
  return Outcome::Keep;
}

void TaskScheduler::Complete(Entry& entry, Outcome outcome) {
  const std::shared_ptr<PendingWait> wait = std::move(entry.wait);
  // Asked again here because a wait resumed earlier in the same batch may have ended this one, and
  // the shutdown paths do not ask beforehand.
  if (outcome == Outcome::Drop || wait->IsAbandoned()) return;
  if (outcome == Outcome::Canceled) {
    // Waits that decline are only released; their frames stay suspended.
    if (shutdown_ && !wait->ResumeOnShutdown()) return;
    wait->canceled = true;
  }
  wait->Resume();
}

}  // namespace engine
