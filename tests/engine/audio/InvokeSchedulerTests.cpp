/*
 * Schedules named calls on a component, steps an EngineWorld by fixed frames and checks in which
 * frame, if at all, each call ran. Walker stores the frame count on every run of its step method,
 * so timing is compared as frame numbers. The fixture gives each test a fresh world, whose
 * InvokeScheduler subsystem holds the pending calls that IsInvoking and pendingCount report on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/tasks/InvokeScheduler.h"

namespace engine {
namespace {

constexpr float kFrame = 0.25f;

// Lists its operations for invocation by name; each records the frame it ran in.
class Walker : public Component {
 public:
  std::vector<std::int64_t> steps;
  int chainLength = 0;
  float stepSeconds = 0.5f;

  void PlayNextStep() {
    steps.push_back(world().time().frameCount);
    // The current run is already in steps, so chainLength 3 gives three runs in all, and the
    // default 0 gives one with no follow-up.
    if (static_cast<int>(steps.size()) < chainLength) Scheduler().Invoke(*this, "PlayNextStep", stepSeconds);
  }
  void Fail() { throw std::runtime_error("boom"); }
  void Speak(int) {}

  template <class V>
  void Reflect(V& v) {
    v("stepSeconds", stepSeconds);
    v.Method("PlayNextStep", &Walker::PlayNextStep);
    v.Method("Fail", &Walker::Fail);
    // Listed although it takes an argument, so the refusal test covers a method that is found but
    // cannot be called.
    v.Method("Speak", &Walker::Speak);
  }

  InvokeScheduler& Scheduler() { return world().Subsystem<InvokeScheduler>(); }
};

class InvokeSchedulerTest : public ::testing::Test {
 protected:
  // Must stay the first member: the scheduler and walker initialisers below use it.
  engine::EngineWorld world;
  InvokeScheduler& scheduler = world.Subsystem<InvokeScheduler>();
  Walker* walker = world.CreateGameObject("Walker")->AddComponent<Walker>();
};

TEST_F(InvokeSchedulerTest, RunsTheNamedMethodAfterItsDelayInScaledTime) {
  world.Step(kFrame);  // frame 1
  ASSERT_TRUE(scheduler.Invoke(*walker, "PlayNextStep", 0.5f));
  EXPECT_TRUE(scheduler.IsInvoking(*walker, "PlayNextStep"));
  world.time().timeScale = 0.0f;
  world.StepFrames(3, kFrame);  // frames 2-4 add nothing
  world.time().timeScale = 1.0f;
  world.Step(kFrame);  // frame 5: 0.25 s
  EXPECT_TRUE(walker->steps.empty());
  world.Step(kFrame);  // frame 6: 0.5 s
  EXPECT_EQ(walker->steps, std::vector<std::int64_t>{6});
  EXPECT_FALSE(scheduler.IsInvoking(*walker));
}

TEST_F(InvokeSchedulerTest, AMethodMayScheduleItselfAgain) {
  walker->chainLength = 3;
  scheduler.Invoke(*walker, "PlayNextStep", 0.0f);  // between frames: runs in frame 1
  // Each 0.5 s delay spans two frames, hence runs in 1, 3 and 5; the sixth frame adds none.
  world.StepFrames(6, kFrame);
  EXPECT_EQ(walker->steps, (std::vector<std::int64_t>{1, 3, 5}));
  EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(InvokeSchedulerTest, CancelByNameOrAllAndDropOnDestroy) {
  int other = 0;
  scheduler.Invoke(*walker, "PlayNextStep", 0.25f);
  // Walker has no method "Other": with a callable given, the name serves only to query and cancel
  // the call.
  scheduler.Invoke(*walker, "Other", 0.25f, [&] { ++other; });
  scheduler.CancelInvoke(*walker, "PlayNextStep");
  EXPECT_FALSE(scheduler.IsInvoking(*walker, "PlayNextStep"));
  EXPECT_TRUE(scheduler.IsInvoking(*walker, "Other"));
  world.Step(kFrame);
  EXPECT_TRUE(walker->steps.empty());
  EXPECT_EQ(other, 1);

  scheduler.Invoke(*walker, "PlayNextStep", 0.25f);
  scheduler.Invoke(*walker, "Other", 0.25f, [&] { ++other; });
  scheduler.CancelInvoke(*walker);
  EXPECT_FALSE(scheduler.IsInvoking(*walker));

  scheduler.Invoke(*walker, "Other", 0.25f, [&] { ++other; });
  world.DestroyImmediate(&walker->gameObject());
  // Checked before the next step, so the destruction itself must drop the call. The walker pointer
  // is dangling from here on.
  EXPECT_EQ(scheduler.pendingCount(), 0);
  world.StepFrames(2, kFrame);
  EXPECT_EQ(other, 1);
}

TEST_F(InvokeSchedulerTest, RunsWhileDisabledOrInactive) {
  scheduler.Invoke(*walker, "PlayNextStep", 0.25f);
  walker->gameObject().SetActive(false);
  world.Step(kFrame);
  EXPECT_EQ(walker->steps.size(), 1u);
}

TEST_F(InvokeSchedulerTest, UnknownOrArgumentTakingMethodsAreRefused) {
  LogCapture capture;
  EXPECT_FALSE(scheduler.Invoke(*walker, "Jump", 1.0f));
  EXPECT_FALSE(scheduler.Invoke(*walker, "Speak", 1.0f));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Invoke: 'Walker' has no method 'Jump' without arguments"));
  EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(InvokeSchedulerTest, AThrowingCallIsLoggedAndTheOthersStillRun) {
  LogCapture capture;
  // Both calls fall due in the same frame, so the exception from this one must not stop that
  // frame's remaining calls.
  scheduler.Invoke(*walker, "Fail", 0.25f);
  scheduler.Invoke(*walker, "PlayNextStep", 0.25f);
  world.Step(kFrame);
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "Invoke 'Fail': boom"));
  EXPECT_EQ(walker->steps.size(), 1u);
}

}  // namespace
}  // namespace engine
