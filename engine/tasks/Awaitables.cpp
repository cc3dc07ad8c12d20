/*
 * Turns each kind of wait into a WaitRequest and wraps it in a SchedulerAwaiter. The helpers fill
 * in the request, the public functions choose the kind, and the World overloads forward to the
 * scheduler ones through world.tasks(). Nothing is registered here: the request sits in the
 * returned awaiter until a coroutine suspends on it, so a wait that is made but not awaited never
 * reaches the scheduler.
 */
#include "engine/tasks/Awaitables.h"

#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace engine {

namespace {

SchedulerAwaiter MakeDelay(TaskScheduler& scheduler, double seconds, DelayType type, CancellationToken token) {
  WaitRequest request;
  request.kind = WaitRequest::Kind::Delay;
  // The comparison is false for NaN, which therefore takes the zero branch; std::max(seconds, 0.0)
  // would let NaN through.
  request.seconds = seconds > 0.0 ? seconds : 0.0;  // negative and NaN wait like zero
  request.delayType = type;
  request.token = std::move(token);
  return SchedulerAwaiter(scheduler, std::move(request));
}

// For the kinds that need nothing but a token; the other request fields keep their defaults.
SchedulerAwaiter MakeSimple(TaskScheduler& scheduler, WaitRequest::Kind kind, CancellationToken token) {
  WaitRequest request;
  request.kind = kind;
  request.token = std::move(token);
  return SchedulerAwaiter(scheduler, std::move(request));
}

SchedulerAwaiter MakePredicate(TaskScheduler& scheduler, WaitRequest::Kind kind, std::function<bool()> predicate,
                               CancellationToken token) {
  // Checked while the caller is still on the stack, because an empty std::function throws
  // std::bad_function_call only when it is called, far from the code that made the wait.
  REDOUBT_ASSERT(predicate, "A wait needs a predicate");
  WaitRequest request;
  request.kind = kind;
  request.predicate = std::move(predicate);
  request.token = std::move(token);
  return SchedulerAwaiter(scheduler, std::move(request));
}

}  // namespace

SchedulerAwaiter Delay(TaskScheduler& scheduler, float seconds, DelayType type, CancellationToken token) {
  return MakeDelay(scheduler, seconds, type, std::move(token));
}

SchedulerAwaiter DelayMs(TaskScheduler& scheduler, int milliseconds, DelayType type, CancellationToken token) {
  // Dividing by a double keeps the fraction: 1500 gives 1.5 and 1 gives 0.001, where integer
  // division would give 1 and 0.
  return MakeDelay(scheduler, milliseconds / 1000.0, type, std::move(token));
}

SchedulerAwaiter NextFrame(TaskScheduler& scheduler, CancellationToken token) {
  return MakeSimple(scheduler, WaitRequest::Kind::NextFrame, std::move(token));
}

SchedulerAwaiter EndOfFrame(TaskScheduler& scheduler, CancellationToken token) {
  return MakeSimple(scheduler, WaitRequest::Kind::EndOfFrame, std::move(token));
}

// The predicate is stored and called later, so whatever it captures by reference must outlive the
// wait.
SchedulerAwaiter WaitUntil(TaskScheduler& scheduler, std::function<bool()> predicate, CancellationToken token) {
  return MakePredicate(scheduler, WaitRequest::Kind::Until, std::move(predicate), std::move(token));
}

SchedulerAwaiter WaitWhile(TaskScheduler& scheduler, std::function<bool()> predicate, CancellationToken token) {
  return MakePredicate(scheduler, WaitRequest::Kind::While, std::move(predicate), std::move(token));
}

SchedulerAwaiter Delay(World& world, float seconds, DelayType type, CancellationToken token) {
  return Delay(world.tasks(), seconds, type, std::move(token));
}

SchedulerAwaiter DelayMs(World& world, int milliseconds, DelayType type, CancellationToken token) {
  return DelayMs(world.tasks(), milliseconds, type, std::move(token));
}

SchedulerAwaiter NextFrame(World& world, CancellationToken token) { return NextFrame(world.tasks(), std::move(token)); }

SchedulerAwaiter EndOfFrame(World& world, CancellationToken token) {
  return EndOfFrame(world.tasks(), std::move(token));
}

SchedulerAwaiter WaitUntil(World& world, std::function<bool()> predicate, CancellationToken token) {
  return WaitUntil(world.tasks(), std::move(predicate), std::move(token));
}

SchedulerAwaiter WaitWhile(World& world, std::function<bool()> predicate, CancellationToken token) {
  return WaitWhile(world.tasks(), std::move(predicate), std::move(token));
}

}  // namespace engine
