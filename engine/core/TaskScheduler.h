#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Time.h"

namespace engine {

enum class DelayType { Scaled, Unscaled };

// What a suspended coroutine waits for.
struct WaitRequest {
  enum class Kind { Delay, NextFrame, EndOfFrame, Until, While };

  Kind kind = Kind::NextFrame;
  double seconds = 0.0;  // Delay
  DelayType delayType = DelayType::Scaled;
  std::function<bool()> predicate;  // Until, While
  CancellationToken token;
};

// One suspended coroutine as the scheduler holds it. Shared with the awaiter that registered it, so that a
// frame destroyed while suspended (or a stopped routine) is dropped instead of resumed.
class PendingWait {
 public:
  virtual ~PendingWait() = default;

  // Called at most once, after `canceled` or `error` is set if they apply.
  virtual void Resume() = 0;
  virtual bool IsAbandoned() const { return abandoned; }
  // Routines are stopped by their runners, never resumed by Shutdown.
  virtual bool ResumeOnShutdown() const { return true; }

  bool abandoned = false;
  bool canceled = false;
  std::exception_ptr error;  // a predicate's exception, rethrown in the waiting coroutine
};

// Holds the continuations of one World's tasks and routines, and resumes them at the frame's continuation
// points: PollUpdate after Update (delays, next frame, predicates), PollEndOfFrame after LateUpdate. A wait
// registered during a poll is not looked at in that same poll. The waits themselves are in Awaitables.h.
class TaskScheduler {
 public:
  explicit TaskScheduler(const Time& time);
  // Shuts down.
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  void PollUpdate();
  void PollEndOfFrame();

  // Resumes every waiting task with OperationCanceledException, so its frame unwinds normally; from then on
  // every new wait throws at once. Waiting routines are left for their runners to stop. Idempotent.
  void Shutdown();
  bool IsShutdown() const { return shutdown_; }

  // Waits currently held.
  std::size_t PendingCount() const { return updateWaits_.size() + endOfFrameWaits_.size(); }

  // For awaitables. False (and nothing held) once shut down.
  bool Register(WaitRequest request, std::shared_ptr<PendingWait> wait);

 private:
  struct Entry {
    WaitRequest request;
    std::shared_ptr<PendingWait> wait;
    std::int64_t frame = 0;  // frameCount when registered
    double elapsed = 0.0;
  };
  enum class Outcome { Keep, Ready, Canceled, Failed, Drop };

  Outcome EvaluateUpdate(Entry& entry);
  void Complete(Entry& entry, Outcome outcome);

  const Time& time_;
  std::vector<Entry> updateWaits_;
  std::vector<Entry> endOfFrameWaits_;
  bool shutdown_ = false;
};

}  // namespace engine
