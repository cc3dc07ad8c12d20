/*
 * Checks how a task waits for a component's routine, either through WaitForRoutine with a token or
 * through co_await on the handle. The fixture builds a world with one Loader and steps it to frame
 * 1; a test then starts a routine, starts a task that awaits it, and steps the world frame by
 * frame. Routine and task write to the same log, so its order shows who ran first and in which
 * frame the task went on. A wait ends normally when the routine stops running for whatever reason
 * tested here, and with cancellation when the token is cancelled or the world goes away.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationCanceledException.h"
#include "engine/core/World.h"
#include "engine/tasks/RoutineAwaiter.h"
#include "engine/tasks/Task.h"

namespace {

using engine::RoutineHandle;
using engine::Task;
using Log = std::vector<std::string>;

// Runs a routine that takes `frames` frames, noting where it is.
class Loader : public engine::Component {
 public:
  engine::Routine Load(Log* log, int frames) {
    log->push_back("loading");
    // With frames == 0 the loop is skipped and the routine finishes inside StartRoutine, which
    // gives the tests a handle that is already finished.
    for (int i = 0; i < frames; ++i) co_await engine::WaitForNextFrame();
    log->push_back("loaded");
  }
};

// Awaits the routine from a task and notes how the wait ended and in which frame.
Task<> AwaitRoutine(engine::World& world, RoutineHandle routine, Log* log, engine::CancellationToken token = {}) {
  // The world is read only on the normal path. The wait can also be cancelled by the world's own
  // destruction, so the handler must write to the log and leave `world` alone.
  try {
    co_await engine::WaitForRoutine(world, routine, token);
    log->push_back("resumed in frame " + std::to_string(world.time().frameCount));
  } catch (const engine::OperationCanceledException&) {
    log->push_back("canceled");
  }
}

// The same through `co_await handle`, on the routine's own scheduler.
Task<> AwaitHandle(engine::World& world, RoutineHandle routine, Log* log) {
  co_await routine;
  log->push_back("resumed in frame " + std::to_string(world.time().frameCount));
}

class RoutineAwaitTest : public ::testing::Test {
 public:
  // Members are initialised in declaration order, and object and loader are each made from the one
  // before, so these lines can't be reordered.
  std::unique_ptr<engine::EngineWorld> world = std::make_unique<engine::EngineWorld>();
  engine::GameObject* object = world->CreateGameObject("Loader");
  Loader* loader = object->AddComponent<Loader>();
  Log log;

 protected:
  void SetUp() override { world->Step(0.25f); }  // frame 1: the loader has started
};

// How the routine stops running while the task waits, in frame 3 (during its Update, before the continuations).
struct EndCase {
  std::string name;
  // Called between two steps with the fixture and the handle, so a case can stop the routine
  // itself or act on its owner.
  std::function<void(RoutineAwaitTest&, const RoutineHandle&)> end;
  Log expected;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class RoutineEndTest : public RoutineAwaitTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RoutineEndTest, TheTaskResumesWhenTheRoutineStopsRunning) {
  // 100 frames is far more than the test steps, so the routine can't finish by itself and "loaded"
  // never shows up in the expected logs.
  const RoutineHandle routine = loader->StartRoutine(loader->Load(&log, 100));
  Task<> task = AwaitHandle(*world, routine, &log);
  world->Step(0.25f);  // frame 2
  EXPECT_FALSE(task.IsCompleted());
  GetParam().end(*this, routine);
  world->Step(0.25f);  // frame 3
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RoutineEndTest,
    ::testing::Values(EndCase{"Stopped",
                              [](RoutineAwaitTest& t, const RoutineHandle& r) { t.loader->StopRoutine(r); },
                              {"loading", "resumed in frame 3"}},
                      EndCase{"OwnerDeactivated",
                              [](RoutineAwaitTest& t, const RoutineHandle&) { t.object->SetActive(false); },
                              {"loading", "resumed in frame 3"}},
                      EndCase{"OwnerDestroyed",
                              [](RoutineAwaitTest& t, const RoutineHandle&) { t.world->DestroyImmediate(t.object); },
                              {"loading", "resumed in frame 3"}}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(RoutineAwaitTest, TheTaskResumesAtTheFirstContinuationPointAfterTheRoutineFinishes) {
  // Started in frame 1, the routine gets through its two waits in frames 2 and 3, and the task
  // follows one frame later, in frame 4.
  const RoutineHandle routine = loader->StartRoutine(loader->Load(&log, 2));
  Task<> task = AwaitRoutine(*world, routine, &log);
  world->Step(0.25f);  // frame 2: one wait done
  world->Step(0.25f);  // frame 3: the routine ends in the update continuations, after the task's wait was looked at
  EXPECT_EQ(log, (Log{"loading", "loaded"}));
  world->Step(0.25f);
  EXPECT_EQ(log, (Log{"loading", "loaded", "resumed in frame 4"}));
  EXPECT_TRUE(task.IsCompleted());
}

TEST_F(RoutineAwaitTest, ARoutineThatIsNotRunningDoesNotSuspend) {
  const RoutineHandle finished = loader->StartRoutine(loader->Load(&log, 0));
  Task<> task = AwaitRoutine(*world, finished, &log);
  EXPECT_TRUE(task.IsCompleted());
  // A default handle counts as not running, so awaiting it goes straight on, just like awaiting
  // the finished routine above.
  Task<> empty = AwaitHandle(*world, RoutineHandle(), &log);
  EXPECT_TRUE(empty.IsCompleted());
  EXPECT_EQ(log, (Log{"loading", "loaded", "resumed in frame 1", "resumed in frame 1"}));
}

TEST_F(RoutineAwaitTest, TheWorldGoingAwayOrTheTokenCancelsTheWait) {
  engine::CancellationTokenSource source;
  Task<> byToken = AwaitRoutine(*world, loader->StartRoutine(loader->Load(&log, 100)), &log, source.Token());
  source.Cancel();
  world->Step(0.25f);
  EXPECT_TRUE(byToken.IsCompleted());
  EXPECT_EQ(log, (Log{"loading", "canceled"}));

  Task<> byWorld = AwaitRoutine(*world, loader->StartRoutine(loader->Load(&log, 100)), &log);
  // No step follows: destroying the world has to resume the waiting task itself, because nothing
  // would poll it afterwards.
  world.reset();
  EXPECT_TRUE(byWorld.IsCompleted()) << "never left hanging";
  EXPECT_EQ(log, (Log{"loading", "canceled", "loading", "canceled"}));

  log.clear();
  engine::World other;
  // The token is looked at before the routine. An empty handle alone would let the task go on and
  // log "resumed in frame 0" or similar, not "canceled".
  Task<> alreadyCanceled = AwaitRoutine(other, RoutineHandle(), &log, source.Token());
  EXPECT_EQ(log, Log{"canceled"}) << "a cancelled token throws without suspending";
}

}  // namespace
