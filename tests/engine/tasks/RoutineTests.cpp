/*
 * Checks how routines run on a RoutineRunner that is polled by a hand-driven scheduler. Start runs
 * a routine up to its first wait; after that the scheduler's polls resume it, and a nested routine
 * hands control back to its parent when it ends. The coroutines note their progress with the
 * fixture's stamp, such as "U2" for frame 2's update poll, and hold a FrameSentinel that counts
 * destroyed frames. Comparing the log and the count shows both when code ran and whether stopping,
 * throwing or destroying the runner released the frames. The last test does the same inside a full
 * EngineWorld, where a routine destroys its own object.
 */
#include "engine/EngineModule.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/World.h"
#include "tests/engine/tasks/TaskTestFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Routine;
using engine::RoutineHandle;
using engine::RoutineRunner;
using engine::RoutineWait;
using engine::test::FrameSentinel;
using Log = std::vector<std::string>;

// The members are public because the coroutines below are free functions that reach them through a
// RoutineTest pointer.
class RoutineTest : public engine::test::TaskTestFixture {
 public:
  void Note(const std::string& what) { log.push_back(what + " " + Stamp()); }

  // Declared before the runners, which destroy frames that write here.
  Log log;
  // Counts destroyed coroutine frames. It also has to stand before the runners: they are destroyed
  // first and may still destroy frames whose sentinels count here.
  int destroyed = 0;
  RoutineRunner runner{scheduler};
  std::unique_ptr<RoutineRunner> doomed = std::make_unique<RoutineRunner>(scheduler);
};

// The wait is taken by value, so it is kept in the coroutine frame for as long as the routine is
// suspended.
Routine MarkAround(RoutineWait wait, RoutineTest* t) {
  t->Note("start");
  co_await wait;
  t->Note("done");
}

struct WaitCase {
  std::string name;
  std::function<RoutineWait()> wait;
  float timeScale;
  std::string expected;  // where it resumes, frames of 0.25 s, started in frame 1's Update; "" for not by frame 6
  friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, StartsAtOnceAndResumesWhenTheWaitIsOver) {
  const WaitCase& c = GetParam();
  time.timeScale = c.timeScale;
  // Only the frame's beginning runs here, so the routine starts in frame 1's Update and both of
  // that frame's polls still lie ahead. That is how EndOfFrame can give "E1" and UntilTrue "U1".
  BeginFrame();
  const RoutineHandle handle = runner.Start(MarkAround(c.wait(), this));
  EXPECT_EQ(log, (Log{"start -1"}));
  EXPECT_TRUE(handle.IsRunning());
  PollUpdate();
  PollEndOfFrame();
  // Stops as soon as "done" is logged. A case that is meant to hang runs through frame 6 and
  // leaves the log with one entry.
  for (int frame = 2; frame <= 6 && log.size() < 2; ++frame) Step();
  EXPECT_EQ(log.size() > 1 ? log[1] : "", c.expected.empty() ? "" : "done " + c.expected);
  EXPECT_EQ(handle.IsRunning(), c.expected.empty());
}

// Timed waits do not count the frame they start in. With 0.5 s and frames of 0.25 s, frame 2
// brings the sum to 0.25 and frame 3 to 0.5, hence "U3". With timeScale 0 the scaled time stands
// still and only the unscaled wait ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineWaitTest,
    ::testing::Values(
        WaitCase{"Seconds", [] { return engine::WaitForSeconds(0.5f); }, 1.0f, "U3"},
        WaitCase{"SecondsHoldWhilePaused", [] { return engine::WaitForSeconds(0.5f); }, 0.0f, ""},
        WaitCase{"UnscaledRunWhilePaused", [] { return engine::WaitForSecondsUnscaled(0.5f); }, 0.0f, "U3"},
        WaitCase{"ZeroSeconds", [] { return engine::WaitForSeconds(0.0f); }, 1.0f, "U2"},
        WaitCase{"NextFrame", [] { return engine::WaitForNextFrame(); }, 1.0f, "U2"},
        WaitCase{"EndOfFrame", [] { return engine::WaitForEndOfFrame(); }, 1.0f, "E1"},
        WaitCase{"UntilTrueChecksThisFrame", [] { return engine::WaitUntilTrue([] { return true; }); }, 1.0f, "U1"}),
    [](const auto& info) { return info.param.name; });

Routine Child(RoutineTest* t, std::string name) {
  FrameSentinel sentinel(t->destroyed);
  t->Note(name + " start");
  co_await engine::WaitForNextFrame();
  t->Note(name + " end");
}

Routine Parent(RoutineTest* t) {
  FrameSentinel sentinel(t->destroyed);
  t->Note("parent start");
  co_await Child(t, "child");
  t->Note("parent resumed");
  co_await Routine();  // an empty routine is done at once
  co_await engine::WaitForNextFrame();
  t->Note("parent end");
}

TEST_F(RoutineTest, ANestedRoutineRunsAtOnceAndResumesItsParentInTheSamePoll) {
  const RoutineHandle handle = runner.Start(Parent(this));
  // Only the routine given to Start is counted; the child it awaits is not.
  EXPECT_EQ(runner.RunningCount(), 1);
  Steps(2);
  // In U1 the child ends, its parent goes on at once, passes the empty routine without a pause and
  // reaches its own wait, which ends in U2.
  EXPECT_EQ(log, (Log{"parent start -0", "child start -0", "child end U1", "parent resumed U1", "parent end U2"}));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(runner.RunningCount(), 0);
  EXPECT_EQ(destroyed, 2);
}

Routine FinishesAtOnce(int* count) {
  ++*count;
  co_return;
}

Routine ManyQuickChildren(RoutineTest* t, int* count) {
  // If each finished child resumed its parent one call deeper, 200000 rounds would exhaust the
  // stack. The whole loop also has to complete inside Start, as the stamp "-0" shows.
  for (int i = 0; i < 200000; ++i) co_await FinishesAtOnce(count);
  t->Note("all done");
}

TEST_F(RoutineTest, ChildrenThatFinishAtOnceDoNotNestTheStack) {
  int count = 0;
  runner.Start(ManyQuickChildren(this, &count));
  EXPECT_EQ(count, 200000);
  EXPECT_EQ(log, (Log{"all done -0"}));
}

Routine CountChecks(RoutineTest* t, int* checks) {
  FrameSentinel sentinel(t->destroyed);
  co_await engine::WaitUntilTrue([checks] { return ++*checks > 100; });
  t->Note("checked");
}

TEST_F(RoutineTest, StopByHandleEndsOnlyThatRoutineAndItIsNeverResumed) {
  int checks = 0;
  const RoutineHandle stopped = runner.Start(CountChecks(this, &checks));
  const RoutineHandle kept = runner.Start(Child(this, "kept"));
  Step();
  // The predicate was called once, in U1, and 1 > 100 is false, so this routine is still waiting
  // when it is stopped.
  EXPECT_EQ(checks, 1);
  runner.Stop(stopped);
  EXPECT_EQ(destroyed, 2);  // the stopped one, and "kept" finished
  EXPECT_FALSE(stopped.IsRunning());
  // Stopping a routine twice, or stopping an empty handle, has no effect.
  runner.Stop(stopped);
  runner.Stop(RoutineHandle());
  runner.Start(Child(this, "again"));
  doomed->Stop(runner.Start(Child(this, "other runner")));  // not doomed's routine: ignored
  Steps(2);
  EXPECT_EQ(checks, 1);  // a stopped routine's predicate is not called either
  EXPECT_EQ(log, (Log{"kept start -0", "kept end U1", "again start -1", "other runner start -1", "again end U2",
                      "other runner end U2"}));
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(RoutineTest, StopAllStopsNestedChildrenAndDestroysTheirFrames) {
  const RoutineHandle handle = runner.Start(Parent(this));
  runner.Start(Child(this, "sibling"));
  EXPECT_EQ(runner.RunningCount(), 2);
  runner.StopAll();
  // Three frames: the parent, the child it awaits and the sibling. RunningCount was 2 because the
  // child belongs to its parent's routine.
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(runner.RunningCount(), 0);
  EXPECT_FALSE(handle.IsRunning());
  Steps(3);
  EXPECT_EQ(log, (Log{"parent start -0", "child start -0", "sibling start -0"}));
}

Routine StopsItsRunner(RoutineTest* t, RoutineRunner* runner) {
  FrameSentinel sentinel(t->destroyed);
  co_await engine::WaitForNextFrame();
  // The calling coroutine is still executing, so its frame can't be destroyed here. It goes when
  // the routine reaches its next wait, together with the parent that awaits it.
  runner->StopAll();
  t->Note("stopped");  // runs on to its next wait, where it ends
  co_await engine::WaitForNextFrame();
  t->Note("never");
}

Routine AwaitsStopper(RoutineTest* t, RoutineRunner* runner) {
  FrameSentinel sentinel(t->destroyed);
  co_await StopsItsRunner(t, runner);
  t->Note("never");
}

TEST_F(RoutineTest, ARoutineMayStopItsOwnRunnerFromInside) {
  runner.Start(AwaitsStopper(this, &runner));
  runner.Start(Child(this, "waiting"));
  Step();
  // The stopper was started first and resumes first in U1, so "waiting" is stopped before its own
  // turn and never logs its end.
  EXPECT_EQ(log, (Log{"waiting start -0", "stopped U1"}));
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(runner.RunningCount(), 0);
  Steps(2);
  EXPECT_EQ(log.size(), 2u);
}

Routine DestroysTheRunner(RoutineTest* t, bool wait) {
  FrameSentinel sentinel(t->destroyed);
  if (wait) co_await engine::WaitForNextFrame();
  // Destroys the runner that is running this coroutine. The code after it uses only the fixture
  // and the coroutine's own frame.
  t->doomed.reset();
  t->Note("runner gone");
  co_await engine::WaitForSeconds(1.0f);
  t->Note("never");
}

Routine AwaitsDestroyer(RoutineTest* t) {
  FrameSentinel sentinel(t->destroyed);
  co_await DestroysTheRunner(t, true);
  t->Note("never");
}

TEST_F(RoutineTest, ARoutineMayDestroyItsRunnerFromInside) {
  // The runner is gone before Start returns, yet the handle it gives back must still answer
  // IsRunning.
  const RoutineHandle handle = doomed->Start(DestroysTheRunner(this, false));  // during Start itself
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(destroyed, 1);

  doomed = std::make_unique<RoutineRunner>(scheduler);
  doomed->Start(AwaitsDestroyer(this));
  doomed->Start(Child(this, "sibling"));
  Step();
  EXPECT_EQ(doomed, nullptr);
  // One frame from the first part, then three more: AwaitsDestroyer, the nested DestroysTheRunner
  // and the sibling.
  EXPECT_EQ(destroyed, 4);
  // Five frames are 1.25 s, enough for the 1 s wait to have run out if the routine were still
  // alive.
  Steps(5);
  EXPECT_EQ(log, (Log{"runner gone -0", "sibling start -0", "runner gone U1"}));
}

Routine Throws(RoutineTest* t, bool waitFirst) {
  FrameSentinel sentinel(t->destroyed);
  if (waitFirst) co_await engine::WaitForNextFrame();
  throw std::runtime_error(waitFirst ? "failed later" : "failed at once");
}

Routine AwaitsThrower(RoutineTest* t, bool waitFirst) {
  FrameSentinel sentinel(t->destroyed);
  co_await Throws(t, waitFirst);
  t->Note("never");
}

Routine PredicateThrows(RoutineTest* t) {
  co_await engine::WaitUntilTrue([]() -> bool { throw std::logic_error("predicate failed"); });
  t->Note("never");
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsTheRoutineWithItsParents) {
  LogCapture capture;
  // An exception before the first wait doesn't come out of Start. It is logged, and the returned
  // handle is no longer running.
  const RoutineHandle atOnce = runner.Start(AwaitsThrower(this, false));
  EXPECT_FALSE(atOnce.IsRunning());
  const RoutineHandle later = runner.Start(AwaitsThrower(this, true));
  runner.Start(PredicateThrows(this));
  runner.Start(Child(this, "sibling"));
  Steps(2);
  EXPECT_EQ(capture.Messages(LogLevel::Exception),
            (std::vector<std::string>{"failed at once", "failed later", "predicate failed"}));
  EXPECT_FALSE(later.IsRunning());
  // Two frames for each AwaitsThrower with its child, and one for the sibling. PredicateThrows
  // holds no sentinel and isn't counted.
  EXPECT_EQ(destroyed, 5);
  EXPECT_EQ(log, (Log{"sibling start -0", "sibling end U1"}));
  EXPECT_EQ(runner.RunningCount(), 0);
}

TEST_F(RoutineTest, ShutdownLeavesRoutinesToTheirRunner) {
  runner.Start(Parent(this));
  // Unlike a waiting task, a routine isn't unwound by the shutdown. It stays suspended and counted
  // until its runner stops it, and one started afterwards still runs up to its first wait.
  scheduler.Shutdown();
  runner.Start(Child(this, "late"));
  Steps(2);
  EXPECT_EQ(log, (Log{"parent start -0", "child start -0", "late start -0"}));
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(runner.RunningCount(), 2);
  runner.StopAll();
  EXPECT_EQ(destroyed, 3);
}

// A component whose routine destroys its own object, as game code does.
class SelfDestroyer : public engine::Component {
 public:
  Routine DestroyLater(Log* log) {
    co_await engine::WaitForNextFrame();
    log->push_back("destroying");
    // Destroys the component this coroutine is a member of. What follows must not touch `this`;
    // `log` is a parameter and lives in the coroutine frame.
    world().DestroyImmediate(&gameObject());
    log->push_back("destroyed");
    co_await engine::WaitForNextFrame();
    log->push_back("never");
  }
};

TEST(RoutineWorldTest, ARoutineMayDestroyItsOwnObject) {
  engine::EngineWorld world;
  Log log;
  engine::GameObject* object = world.CreateGameObject("Doomed");
  auto* component = object->AddComponent<SelfDestroyer>();
  world.Step(0.25f);
  const RoutineHandle handle = component->StartRoutine(component->DestroyLater(&log));
  // Covers frames 2 to 4: the object is destroyed in frame 2, and "never" would show up in frame 3
  // if the routine went on.
  world.StepFrames(3, 0.25f);
  EXPECT_EQ(log, (Log{"destroying", "destroyed"}));
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
