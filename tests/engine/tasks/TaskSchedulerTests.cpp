/*
 * Checks when the scheduler resumes a waiting task and what the task sees when its wait is
 * cancelled. Most tests wrap a wait in Mark, a task whose result is the stamp of the place it
 * resumed at, then drive frames by hand and compare that stamp. Update waits and end-of-frame
 * waits are resumed by separate polls, and a wait made during a poll is left for a later one.
 * Cancelling a token is noticed at the next poll of that wait, while Shutdown resumes what is
 * pending at once and makes later waits throw without suspending.
 */
#include "engine/core/TaskScheduler.h"

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CancellationTokenSource.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "tests/engine/tasks/TaskTestFixture.h"

namespace {

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::DelayType;
using engine::OperationCanceledException;
using engine::SchedulerAwaiter;
using engine::Task;
using engine::TaskScheduler;
using engine::test::FrameSentinel;

class TaskSchedulerTest : public engine::test::TaskTestFixture {
 protected:
  // Awaits `wait` and gives where it resumed, or "canceled <where>", or "threw <what>".
  static Task<std::string> Mark(SchedulerAwaiter wait, const TaskSchedulerTest* fixture) {
    try {
      co_await wait;
      co_return fixture->Stamp();
    } catch (const OperationCanceledException&) {
      co_return "canceled " + fixture->Stamp();
    } catch (const std::exception& e) {
      co_return std::string("threw ") + e.what();
    }
  }
  // Not a coroutine itself: it passes the fixture on to the static overload. That one takes the
  // wait by value, so the wait lives in the coroutine frame while the task is suspended.
  Task<std::string> Mark(SchedulerAwaiter wait) const { return Mark(std::move(wait), this); }
  // "" while it waits.
  static std::string At(Task<std::string>& mark) { return mark.IsCompleted() ? mark.GetResult() : ""; }
};

struct DelayCase {
  std::string name;
  std::function<SchedulerAwaiter(TaskScheduler&)> wait;
  float timeScale;
  std::string expected;  // where it resumes, frames of 0.25 s, made in frame 1's Update; "" for not by frame 8
  friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }
};

class DelayTest : public TaskSchedulerTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayTest, SkipsItsFirstFrameThenAccumulates) {
  const DelayCase& c = GetParam();
  time.timeScale = c.timeScale;
  // Leaves the test inside frame 1's Update with both polls still to come, so a wait may resume in
  // frame 1 if its kind allows it.
  BeginFrame();
  Task<std::string> mark = Mark(c.wait(scheduler));
  EXPECT_EQ(At(mark), "");  // never inside the call that starts it
  PollUpdate();
  PollEndOfFrame();
  // Ends early once the task is done. A paused delay runs through frame 8 and still gives "".
  for (int frame = 2; frame <= 8 && !mark.IsCompleted(); ++frame) Step();
  EXPECT_EQ(At(mark), c.expected);
}

// The frame a delay starts in adds nothing. ScaledFast needs 1.0 s at 0.25 * 2 = 0.5 s a frame, so
// frames 2 and 3 fill it. 750 ms take frames 2, 3 and 4. Zero and negative delays still wait for
// frame 2, even while paused.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelayTest,
    ::testing::Values(
        DelayCase{"Scaled", [](TaskScheduler& s) { return engine::Delay(s, 0.5f); }, 1.0f, "U3"},
        DelayCase{"ScaledFast", [](TaskScheduler& s) { return engine::Delay(s, 1.0f); }, 2.0f, "U3"},
        DelayCase{"ScaledHoldsWhilePaused", [](TaskScheduler& s) { return engine::Delay(s, 0.5f); }, 0.0f, ""},
        DelayCase{"UnscaledRunsWhilePaused",
                  [](TaskScheduler& s) { return engine::Delay(s, 0.5f, DelayType::Unscaled); }, 0.0f, "U3"},
        DelayCase{"Zero", [](TaskScheduler& s) { return engine::Delay(s, 0.0f); }, 1.0f, "U2"},
        DelayCase{"ZeroWhilePaused", [](TaskScheduler& s) { return engine::Delay(s, 0.0f); }, 0.0f, "U2"},
        DelayCase{"Negative", [](TaskScheduler& s) { return engine::Delay(s, -1.0f); }, 1.0f, "U2"},
        DelayCase{"Milliseconds", [](TaskScheduler& s) { return engine::DelayMs(s, 750); }, 1.0f, "U4"},
        DelayCase{"MillisecondsUnscaled", [](TaskScheduler& s) { return engine::DelayMs(s, 250, DelayType::Unscaled); },
                  0.0f, "U2"},
        DelayCase{"NextFrame", [](TaskScheduler& s) { return engine::NextFrame(s); }, 1.0f, "U2"},
        DelayCase{"EndOfFrame", [](TaskScheduler& s) { return engine::EndOfFrame(s); }, 1.0f, "E1"},
        DelayCase{"WaitUntilTrueChecksThisFrame",
                  [](TaskScheduler& s) { return engine::WaitUntil(s, [] { return true; }); }, 1.0f, "U1"},
        DelayCase{"WaitWhileFalseChecksThisFrame",
                  [](TaskScheduler& s) { return engine::WaitWhile(s, [] { return false; }); }, 1.0f, "U1"}),
    [](const auto& info) { return info.param.name; });

TEST_F(TaskSchedulerTest, ALongDelayAccumulatesWithoutDrift) {
  // A float sum of 0.1 s frames is still short of 100 s after 1000 of them; a double sum is not.
  BeginFrame(0.1f);
  Task<std::string> mark = Mark(engine::Delay(scheduler, 100.0f));
  PollUpdate();
  // The frame limit only keeps a delay that never ends from looping forever.
  while (!mark.IsCompleted() && time.frameCount < 1010) {
    BeginFrame(0.1f);
    PollUpdate();
  }
  // Frame 1 is skipped, and the 1000 frames from 2 to 1001 make up the 100 s.
  EXPECT_EQ(At(mark), "U1001");
}

Task<> Timeline(TaskScheduler& s, const TaskSchedulerTest* fixture, std::vector<std::string>& log) {
  log.push_back(fixture->Stamp());
  co_await engine::NextFrame(s);
  log.push_back(fixture->Stamp());
  co_await engine::EndOfFrame(s);
  log.push_back(fixture->Stamp());
  co_await engine::EndOfFrame(s);  // from inside an end-of-frame pass: the next frame's
  log.push_back(fixture->Stamp());
  co_await engine::NextFrame(s);
  log.push_back(fixture->Stamp());
  co_await engine::WaitUntil(s, [] { return true; });  // made during a poll: not looked at in that poll
  log.push_back(fixture->Stamp());
}

TEST_F(TaskSchedulerTest, ContinuationPointsFollowTheFrame) {
  std::vector<std::string> log;
  Task<> task = Timeline(scheduler, this, log);
  Steps(4);
  // Steps(4) is just enough. The second end-of-frame wait is made inside E1 and so moves to E2;
  // the next frame after that is 3, and the predicate made in U3 is first tried in U4.
  EXPECT_EQ(log, (std::vector<std::string>{"-0", "U1", "E1", "E2", "U3", "U4"}));
  EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskSchedulerTest, WaitUntilResumesTheFirstPollItHolds) {
  int value = 0;
  int checks = 0;
  // The comma counts the call and then returns the comparison. Checks ends at 2 because the
  // predicate is false in U1, true in U2 and not called again.
  Task<std::string> until = Mark(engine::WaitUntil(scheduler, [&] { return ++checks, value >= 2; }));
  Task<std::string> whileLess = Mark(engine::WaitWhile(scheduler, [&] { return value < 3; }));
  for (int frame = 1; frame <= 4; ++frame) {
    BeginFrame();
    // Changed between BeginFrame and PollUpdate, as a frame's Update would do it, so the poll in
    // frame N sees value == N.
    ++value;
    PollUpdate();
  }
  EXPECT_EQ(At(until), "U2");
  EXPECT_EQ(At(whileLess), "U3");
  EXPECT_EQ(checks, 2);
}

TEST_F(TaskSchedulerTest, APredicatesExceptionIsThrownInTheWaitingTask) {
  Task<std::string> mark = Mark(engine::WaitUntil(scheduler, []() -> bool { throw std::runtime_error("no"); }));
  Step();
  // The exception is raised at the co_await, where the task can catch it, and the wait is dropped
  // from the scheduler.
  EXPECT_EQ(At(mark), "threw no");
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

using MakeWait = std::function<SchedulerAwaiter(TaskScheduler&, CancellationToken)>;

struct CancelCase {
  std::string name;
  MakeWait wait;
  std::string cancelledAt;  // when cancelled before frame 1
  friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

class CancelTest : public TaskSchedulerTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, ACancelledTokenResumesTheWaitWithCancellation) {
  CancellationTokenSource source;
  Task<std::string> mark = Mark(GetParam().wait(scheduler, source.Token()));
  source.Cancel();
  // Cancel doesn't resume the task from inside the call. The wait finds out in the poll it belongs
  // to, which is why EndOfFrame expects "canceled E1" and the others "canceled U1".
  EXPECT_EQ(At(mark), "");
  Step();
  EXPECT_EQ(At(mark), GetParam().cancelledAt);
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_P(CancelTest, AnAlreadyCancelledTokenThrowsWithoutSuspending) {
  CancellationTokenSource source;
  source.Cancel();
  Task<std::string> mark = Mark(GetParam().wait(scheduler, source.Token()));
  // The task completes before any frame has begun, so its stamp is frame 0 outside a poll, and
  // nothing is left pending.
  EXPECT_EQ(At(mark), "canceled -0");
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

// Both tests above run for each of these cases. The delays are 5 s and the predicates never let
// their waits end, so cancellation is what ends them.
INSTANTIATE_TEST_SUITE_P(
    Cases, CancelTest,
    ::testing::Values(
        CancelCase{"Delay",
                   [](TaskScheduler& s, CancellationToken t) { return engine::Delay(s, 5.0f, DelayType::Scaled, t); },
                   "canceled U1"},
        CancelCase{
            "DelayMs",
            [](TaskScheduler& s, CancellationToken t) { return engine::DelayMs(s, 5000, DelayType::Unscaled, t); },
            "canceled U1"},
        CancelCase{"NextFrame", [](TaskScheduler& s, CancellationToken t) { return engine::NextFrame(s, t); },
                   "canceled U1"},
        CancelCase{"EndOfFrame", [](TaskScheduler& s, CancellationToken t) { return engine::EndOfFrame(s, t); },
                   "canceled E1"},
        CancelCase{"WaitUntil",
                   [](TaskScheduler& s, CancellationToken t) {
                     return engine::WaitUntil(
                         s, [] { return false; }, t);
                   },
                   "canceled U1"},
        CancelCase{"WaitWhile",
                   [](TaskScheduler& s, CancellationToken t) {
                     return engine::WaitWhile(
                         s, [] { return true; }, t);
                   },
                   "canceled U1"}),
    [](const auto& info) { return info.param.name; });

TEST_F(TaskSchedulerTest, ALinkedTokenCancelsTheWaitWhenEitherParentIs) {
  CancellationTokenSource owner;
  CancellationTokenSource caller;
  CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource({owner.Token(), caller.Token()});
  Task<std::string> mark = Mark(engine::Delay(scheduler, 5.0f, DelayType::Scaled, linked.Token()));
  Step();
  // Cancelled between frames 1 and 2, so the linked token is seen as cancelled in frame 2's update
  // poll.
  caller.Cancel();
  Step();
  EXPECT_EQ(At(mark), "canceled U2");
}

Task<int> Waits(TaskScheduler& s, int& destroyed) {
  FrameSentinel sentinel(destroyed);
  co_await engine::Delay(s, 100.0f);
  co_return 1;
}

Task<std::string> AwaitsAndRetries(TaskScheduler& s, int& destroyed) {
  try {
    // The shutdown's exception passes through Waits, destroying its frame, and is caught here. The
    // task is then free to start another wait on the same scheduler.
    co_await Waits(s, destroyed);
  } catch (const OperationCanceledException&) {}
  try {
    co_await engine::NextFrame(s);  // after Shutdown: at once
  } catch (const OperationCanceledException&) {
    co_return "canceled twice";
  }
  co_return "resumed";
}

TEST_F(TaskSchedulerTest, ShutdownUnwindsEveryWaitingTask) {
  int destroyed = 0;
  Task<std::string> held = AwaitsAndRetries(scheduler, destroyed);
  // Nobody keeps this task, yet its frame has to be destroyed by the shutdown as well.
  Waits(scheduler, destroyed).Forget();
  Step();
  Task<std::string> endOfFrame = Mark(engine::EndOfFrame(scheduler));
  // Two delays and one end-of-frame wait. AwaitsAndRetries adds none of its own, because it waits
  // for a task and not for the scheduler.
  EXPECT_EQ(scheduler.PendingCount(), 3u);

  // The tasks are resumed inside this call, outside any poll, so they are stamped "-1" and their
  // results can be read right after it.
  scheduler.Shutdown();
  EXPECT_EQ(held.GetResult(), "canceled twice");
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(At(endOfFrame), "canceled -1");
  EXPECT_EQ(scheduler.PendingCount(), 0u);
  EXPECT_TRUE(scheduler.IsShutdown());

  Task<std::string> after = Mark(engine::NextFrame(scheduler));
  EXPECT_EQ(At(after), "canceled -1");
  // A second shutdown and a step after it must both be harmless.
  scheduler.Shutdown();
  Step();
}

Task<> ShutDownFromInside(TaskScheduler& s) {
  co_await engine::NextFrame(s);
  // Runs inside the update poll, while the scheduler is still going through its waits.
  s.Shutdown();
}

TEST_F(TaskSchedulerTest, ShutdownDuringAPollCancelsTheRestOfIt) {
  Task<std::string> first = Mark(engine::NextFrame(scheduler));
  Task<> shutter = ShutDownFromInside(scheduler);
  Task<std::string> last = Mark(engine::NextFrame(scheduler));
  Task<std::string> endOfFrame = Mark(engine::EndOfFrame(scheduler));
  Step();
  // Waits resume in the order they were made: first comes before the shutdown and ends normally,
  // last comes after it and is cancelled. The end-of-frame wait is cancelled too, still in the
  // update poll, so it reads "U1" and not "E1".
  EXPECT_EQ(At(first), "U1");
  EXPECT_EQ(At(last), "canceled U1");
  EXPECT_EQ(At(endOfFrame), "canceled U1");
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

}  // namespace
