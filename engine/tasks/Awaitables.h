#pragma once

#include <functional>

#include "engine/core/CancellationToken.h"
#include "engine/core/TaskScheduler.h"
#include "engine/tasks/SchedulerAwaiter.h"

namespace engine {

class World;

// Waits for tasks (`co_await Delay(world, 1.5f, DelayType::Scaled, token)`). Each suspends at least until
// the next continuation point, never completing inside the call that starts it, and throws
// OperationCanceledException when its token is cancelled.

// Skips the frame it is made in, then adds each later frame's deltaTime (Scaled) or unscaledDeltaTime
// (Unscaled) until `seconds` have passed: scaled delays hold while timeScale is 0.
SchedulerAwaiter Delay(TaskScheduler& scheduler, float seconds, DelayType type = DelayType::Scaled,
                       CancellationToken token = {});
// Whole milliseconds: milliseconds / 1000 seconds.
SchedulerAwaiter DelayMs(TaskScheduler& scheduler, int milliseconds, DelayType type = DelayType::Scaled,
                         CancellationToken token = {});
// The update continuations of the next frame.
SchedulerAwaiter NextFrame(TaskScheduler& scheduler, CancellationToken token = {});
// The next end-of-frame continuations; from inside them, the following frame's.
SchedulerAwaiter EndOfFrame(TaskScheduler& scheduler, CancellationToken token = {});
// Checked at every update continuation point, the current frame's included. A predicate's exception is
// rethrown in the waiting task.
SchedulerAwaiter WaitUntil(TaskScheduler& scheduler, std::function<bool()> predicate, CancellationToken token = {});
SchedulerAwaiter WaitWhile(TaskScheduler& scheduler, std::function<bool()> predicate, CancellationToken token = {});

// The same, on the world's scheduler.
SchedulerAwaiter Delay(World& world, float seconds, DelayType type = DelayType::Scaled, CancellationToken token = {});
SchedulerAwaiter DelayMs(World& world, int milliseconds, DelayType type = DelayType::Scaled,
                         CancellationToken token = {});
SchedulerAwaiter NextFrame(World& world, CancellationToken token = {});
SchedulerAwaiter EndOfFrame(World& world, CancellationToken token = {});
SchedulerAwaiter WaitUntil(World& world, std::function<bool()> predicate, CancellationToken token = {});
SchedulerAwaiter WaitWhile(World& world, std::function<bool()> predicate, CancellationToken token = {});

}  // namespace engine
