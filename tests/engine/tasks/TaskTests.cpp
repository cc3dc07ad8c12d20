/*
 * Checks how coroutine tasks start, finish, fail, get canceled and give up their frames. A task
 * runs to its first suspension inside the call that creates it; after that Step() drives the
 * scheduler, so the tests place their checks between Step() calls to pin down when a chain
 * resumes. A failure stays in the task as an exception until GetResult() or co_await rethrows it,
 * and LogCapture shows whether one that nobody read reaches the log. The coroutines hold the
 * fixture's scheduler by reference, so it has to outlive them.
 */
#include "engine/tasks/Task.h"

#include <exception>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/LogCapture.h"
#include "engine/tasks/Awaitables.h"
#include "tests/engine/tasks/TaskTestFixture.h"
#include "tests/support/AssertionFired.h"

namespace {

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::LogCapture;
using engine::LogLevel;
using engine::OperationCanceledException;
using engine::Task;
using engine::TaskScheduler;
using engine::test::FrameSentinel;
using ::test::AssertionFired;

class TaskTest : public engine::test::TaskTestFixture {};

// Both parameters are references kept in the coroutine frame, so the scheduler and the log must
// still exist when the task resumes in a later frame.
Task<> Record(TaskScheduler& s, std::vector<std::string>& log) {
  log.push_back("before");
  co_await engine::NextFrame(s);
  log.push_back("after");
}

TEST_F(TaskTest, StartsEagerlyAndRunsToItsFirstSuspension) {
  std::vector<std::string> log;
  Task<> task = Record(scheduler, log);
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));
  EXPECT_FALSE(task.IsCompleted());
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_FALSE(task.IsFaulted());
  EXPECT_FALSE(task.IsCanceled());
}

Task<int> Produce(TaskScheduler& s, int value) {
  co_await engine::NextFrame(s);
  co_return value;
}

// Needs two frames: the first Step() ends Produce(2) and starts the second Produce, the next one
// ends that, and FromResult(4) adds no wait. The result is 2 + 3 + 4 = 9.
Task<int> Sum(TaskScheduler& s) {
  const int a = co_await Produce(s, 2);
  Task<int> second = Produce(s, 3);
  const int b = co_await second;
  const int c = co_await engine::FromResult(4);  // already complete: no suspension
  co_return a + b + c;
}

TEST_F(TaskTest, AwaitingATaskGivesItsResult) {
  Task<int> task = Sum(scheduler);
  Step();
  EXPECT_FALSE(task.IsCompleted());  // the second Produce started during this frame's poll
  Step();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.GetResult(), 9);
  EXPECT_EQ(task.GetResult(), 9);  // a copyable result can be read again
}

Task<std::unique_ptr<int>> MoveOnly(TaskScheduler& s) {
  co_await engine::NextFrame(s);
  co_return std::make_unique<int>(7);
}

// The awaited unique_ptr is a temporary that lives to the end of the full expression, so the int
// is copied out before its owner frees it.
Task<int> UnwrapMoveOnly(TaskScheduler& s) { co_return *co_await MoveOnly(s); }

TEST_F(TaskTest, MoveOnlyResultsPassThrough) {
  Task<int> task = UnwrapMoveOnly(scheduler);
  Step();
  EXPECT_EQ(task.GetResult(), 7);
}

// The exception_ptr is taken by value so that the frame owns a copy; a reference to a caller's
// temporary could dangle once the coroutine has suspended. rethrow_exception never returns, which
// is why no co_return is needed.
Task<int> FailNextFrame(TaskScheduler& s, std::exception_ptr error) {
  co_await engine::NextFrame(s);
  std::rethrow_exception(error);
}

Task<std::string> CatchFailure(TaskScheduler& s) {
  try {
    co_await FailNextFrame(s, std::make_exception_ptr(std::runtime_error("boom")));
  } catch (const std::runtime_error& e) {
    co_return std::string("caught ") + e.what();
  }
  co_return "nothing";
}

Task<int> AwaitFailure(TaskScheduler& s, std::exception_ptr error) { co_return co_await FailNextFrame(s, error); }

// The exception type decides the final state: OperationCanceledException makes the task canceled
// and not faulted, while logic_error makes it faulted. Both pass through two levels of tasks, from
// FailNextFrame through AwaitFailure, within one Step().
TEST_F(TaskTest, AwaitingATaskRethrowsItsException) {
  LogCapture capture;
  Task<std::string> caught = CatchFailure(scheduler);
  Task<int> canceled = AwaitFailure(scheduler, std::make_exception_ptr(OperationCanceledException()));
  Task<int> faulted = AwaitFailure(scheduler, std::make_exception_ptr(std::logic_error("bad")));
  Step();
  EXPECT_EQ(caught.GetResult(), "caught boom");
  EXPECT_TRUE(canceled.IsCanceled());
  EXPECT_FALSE(canceled.IsFaulted());
  EXPECT_THROW(canceled.GetResult(), OperationCanceledException);
  EXPECT_TRUE(faulted.IsFaulted());
  EXPECT_THROW(faulted.GetResult(), std::logic_error);
  // Assigning an empty task drops the failed one while the capture is still listening, so a late
  // report would show up in the check below.
  faulted = Task<int>();  // read, so not reported
  EXPECT_TRUE(capture.entries().empty());
}

TEST_F(TaskTest, GetResultBeforeCompletionAndAwaitingAnEmptyTaskAreBrokenInvariants) {
  // Turns a failed assertion into a thrown AssertionFired for this scope, so the test can observe
  // it.
  engine::ScopedAssertionHandler throwing(&AssertionFired::Throw);
  Task<int> pending = Produce(scheduler, 1);
  EXPECT_THROW(pending.GetResult(), AssertionFired);
  EXPECT_FALSE(Task<int>().IsCompleted());
  // The lambda captures nothing and takes the task as a pointer parameter, which is copied into
  // the frame; a capture would be reached through the closure object instead. Awaiting through the
  // pointer leaves ownership with the caller.
  auto awaitAt = [](Task<int>* awaited) -> Task<int> { co_return co_await *awaited; };
  Task<int> awaitsPending = awaitAt(&pending);
  Task<int> empty;
  // The assertion is thrown inside the coroutine body, so it is stored in the outer task and comes
  // out of GetResult(), not out of the call to awaitAt.
  EXPECT_THROW(awaitAt(&empty).GetResult(), AssertionFired);
  Step();
  // The refused GetResult() did no harm to the pending task: it still completes and hands 1 to its
  // awaiter.
  EXPECT_EQ(awaitsPending.GetResult(), 1);
}

struct ForgetCase {
  std::string name;
  std::exception_ptr error;
  bool viaForget;  // else by destroying the unfinished task
  std::vector<engine::LogEntry> expected;
  // Makes GoogleTest print the case name in failure messages instead of the raw bytes of the
  // struct.
  friend void PrintTo(const ForgetCase& c, std::ostream* os) { *os << c.name; }
};

class ForgottenTaskTest : public engine::test::TaskTestFixture, public ::testing::WithParamInterface<ForgetCase> {};

// Runs the same failing coroutine with its task either forgotten or simply destroyed before it
// ends. In both cases the coroutine must go on to its end, so the log is empty after the inner
// scope and is compared again after the Step() that raises the error.
TEST_P(ForgottenTaskTest, CancellationEndsSilentlyAndOtherExceptionsAreLogged) {
  const ForgetCase& c = GetParam();
  LogCapture capture;
  {
    Task<int> task = FailNextFrame(scheduler, c.error);
    if (c.viaForget) {
      task.Forget();
      EXPECT_FALSE(task.IsCompleted());
    }
  }
  EXPECT_TRUE(capture.entries().empty());
  Step();
  EXPECT_EQ(capture.entries(), c.expected);
  // Nothing may stay queued for a coroutine whose task object is gone.
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

// Two kinds of exception times two ways of letting go. Cancellation expects an empty log, the
// runtime_error one Exception entry with its message. The names become part of the test names, so
// they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForgottenTaskTest,
    ::testing::Values(ForgetCase{"CanceledForgotten", std::make_exception_ptr(OperationCanceledException()), true, {}},
                      ForgetCase{"CanceledDestroyed", std::make_exception_ptr(OperationCanceledException()), false, {}},
                      ForgetCase{"FaultedForgotten",
                                 std::make_exception_ptr(std::runtime_error("boom")),
                                 true,
                                 {{LogLevel::Exception, "boom"}}},
                      ForgetCase{"FaultedDestroyed",
                                 std::make_exception_ptr(std::runtime_error("boom")),
                                 false,
                                 {{LogLevel::Exception, "boom"}}}),
    [](const auto& info) { return info.param.name; });

// The co_return is never reached, but its presence makes this a coroutine. Without it the
// exception would leave the call directly instead of being stored in the returned task.
Task<> ThrowAtOnce() {
  throw std::runtime_error("early");
  co_return;
}

// Four tasks fail but two messages are expected: the discarded and the forgotten one report, while
// GetResult() and IsFaulted() both count as having seen the failure. The temporaries die at the
// end of their statements, inside the capture's lifetime.
TEST_F(TaskTest, AnExceptionNobodyReadsIsLoggedWhenTheFinishedTaskGoes) {
  LogCapture capture;
  ThrowAtOnce();  // discarded like a forgotten call
  ThrowAtOnce().Forget();
  EXPECT_THROW(ThrowAtOnce().GetResult(), std::runtime_error);
  EXPECT_TRUE(ThrowAtOnce().IsFaulted());
  EXPECT_EQ(capture.Messages(LogLevel::Exception), (std::vector<std::string>{"early", "early"}));
}

Task<> AwaitHeld(Task<int>* held, std::vector<std::string>& log) { log.push_back(std::to_string(co_await *held)); }

TEST_F(TaskTest, AForgottenAwaiterLeavesTheAwaitedTaskIntact) {
  std::vector<std::string> log;
  int destroyed = 0;
  // Scheduler and counter are parameters, not captures: the closure is a temporary that is gone
  // after this statement, while the frame resumes later and would read captures through it.
  Task<int> inner = [](TaskScheduler& s, int& counter) -> Task<int> {
    FrameSentinel sentinel(counter);
    co_await engine::NextFrame(s);
    co_return 5;
  }(scheduler, destroyed);
  AwaitHeld(&inner, log).Forget();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"5"}));
  // The sentinel is a local of the coroutine, so it goes when the body ends, while the result
  // remains readable through the task that is still held.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(inner.GetResult(), 5);
}

// No Step() is taken, so both helpers must return tasks that are finished from the start.
TEST_F(TaskTest, CompletedHelpers) {
  Task<> done = engine::CompletedTask();
  EXPECT_TRUE(done.IsCompleted());
  EXPECT_NO_THROW(done.GetResult());
  EXPECT_EQ(engine::FromResult(std::string("x")).GetResult(), "x");
}

Task<> WaitCancelable(TaskScheduler& s, CancellationToken token, int& destroyed) {
  FrameSentinel sentinel(destroyed);
  co_await engine::Delay(s, 10.0f, engine::DelayType::Scaled, token);
}

// Starts the same wait twice, once discarded and once forgotten. The first Step() must end
// neither, as the delay is 10 seconds and nobody has canceled; after Cancel() the next Step() ends
// both, which destroys both sentinels and logs nothing.
TEST_F(TaskTest, ForgottenTasksFreeTheirFramesWhenTheyEnd) {
  LogCapture capture;
  int destroyed = 0;
  CancellationTokenSource source;
  WaitCancelable(scheduler, source.Token(), destroyed);
  WaitCancelable(scheduler, source.Token(), destroyed).Forget();
  Step();
  EXPECT_EQ(destroyed, 0);
  source.Cancel();
  Step();
  EXPECT_EQ(destroyed, 2);
  EXPECT_TRUE(capture.entries().empty());
}

}  // namespace
