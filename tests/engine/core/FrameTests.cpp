#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/tasks/Awaitables.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineWait.h"
#include "engine/tasks/Task.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

class Recorder : public Component {
 public:
  explicit Recorder(Trace& trace) : trace_(trace) {}
  bool recordFixed = true;

  Task<> WaitThenRecord() {
    trace_.push_back("task.begin");
    co_await NextFrame(world());
    trace_.push_back("task.nextFrame");
    co_await EndOfFrame(world());
    trace_.push_back("task.endOfFrame");
  }

  Routine Loop() {
    for (;;) {
      trace_.push_back("routine.tick");
      co_await WaitForNextFrame();
    }
  }

  Task<> DelayUntilDestroyed(bool& finished) {
    co_await Delay(world(), 100.0f, DelayType::Scaled, destroyCancellationToken());
    finished = true;
  }

 protected:
  void FixedUpdate() override {
    if (recordFixed) trace_.push_back("FixedUpdate");
  }
  void Update() override { trace_.push_back("Update"); }
  void LateUpdate() override { trace_.push_back("LateUpdate"); }
  void OnDestroy() override { trace_.push_back("OnDestroy"); }

 private:
  Trace& trace_;
};

class Hooks : public WorldSubsystem {
 public:
  explicit Hooks(World&) {}
  Trace* trace = nullptr;
  void FixedStep(float) override { trace->push_back("subsystem.FixedStep"); }
  void Advance(float) override { trace->push_back("subsystem.Advance"); }
  void FrameEnd() override { trace->push_back("subsystem.FrameEnd"); }
};

class FrameTest : public ::testing::Test {
 protected:
  Trace trace;  // outlives the world, whose teardown still records
  World world;
};

TEST_F(FrameTest, OneFrameRunsInTheDocumentedOrder) {
  GameObject* go = world.CreateGameObject("R");
  auto* recorder = go->AddComponent<Recorder>(trace);
  world.AddSubsystem<Hooks>().trace = &trace;
  world.Step(0.02f);  // starts the recorder
  trace.clear();

  recorder->WaitThenRecord().Forget();
  world.Destroy(go);
  world.Step(0.02f);
  EXPECT_EQ(trace, (Trace{"task.begin", "FixedUpdate", "subsystem.FixedStep", "Update", "task.nextFrame",
                          "subsystem.Advance", "LateUpdate", "task.endOfFrame", "OnDestroy", "subsystem.FrameEnd"}));
}

TEST_F(FrameTest, TimeScaleAndFrameCount) {
  world.StepFrames(2, 0.5f);
  EXPECT_EQ(world.time().frameCount, 2);
  EXPECT_DOUBLE_EQ(world.time().time, 1.0);
  world.time().timeScale = 0.0f;
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.0f);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.5f);
  EXPECT_DOUBLE_EQ(world.time().time, 1.0);
  EXPECT_DOUBLE_EQ(world.time().unscaledTime, 1.5);
  world.time().timeScale = 2.0f;
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.5f);
}

TEST_F(FrameTest, ScaledDelaysHoldAtTimeScaleZeroButUnscaledOnesDoNot) {
  bool scaledDone = false;
  bool unscaledDone = false;
  auto wait = [&](DelayType type, bool& done) -> Task<> {
    co_await Delay(world, 0.5f, type);
    done = true;
  };
  wait(DelayType::Scaled, scaledDone).Forget();
  wait(DelayType::Unscaled, unscaledDone).Forget();
  world.time().timeScale = 0.0f;
  world.StepFrames(4, 0.25f);
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(unscaledDone);
  world.time().timeScale = 1.0f;
  world.StepFrames(2, 0.25f);
  EXPECT_TRUE(scaledDone);
}

TEST_F(FrameTest, DestructionCancelsTheComponentsTasksSilently) {
  GameObject* go = world.CreateGameObject("R");
  auto* recorder = go->AddComponent<Recorder>(trace);
  bool finished = false;
  LogCapture capture;
  recorder->DelayUntilDestroyed(finished).Forget();
  world.Destroy(go);
  world.StepFrames(3, 0.25f);
  EXPECT_FALSE(finished);
  EXPECT_EQ(capture.Count(LogLevel::Exception), 0);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(FrameTest, TasksKeepRunningWhileTheirObjectIsInactive) {
  GameObject* go = world.CreateGameObject("R");
  auto* recorder = go->AddComponent<Recorder>(trace);
  recorder->WaitThenRecord().Forget();
  go->SetActive(false);
  world.Step(0.25f);
  EXPECT_EQ(trace, (Trace{"task.begin", "task.nextFrame", "task.endOfFrame"}));
}

TEST_F(FrameTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
  GameObject* go = world.CreateGameObject("R");
  auto* recorder = go->AddComponent<Recorder>(trace);
  recorder->recordFixed = false;
  world.Step(0.25f);
  trace.clear();
  recorder->StartRoutine(recorder->Loop());
  world.Step(0.25f);
  go->SetActive(false);
  go->SetActive(true);
  world.Step(0.25f);
  EXPECT_EQ(trace, (Trace{"routine.tick", "Update", "routine.tick", "LateUpdate", "Update", "LateUpdate"}));

  trace.clear();
  recorder->StartRoutine(recorder->Loop());
  world.Destroy(go);
  world.Step(0.25f);
  world.Step(0.25f);
  EXPECT_EQ(trace, (Trace{"routine.tick", "Update", "routine.tick", "LateUpdate", "OnDestroy"}));
}

TEST_F(FrameTest, ARoutineCannotStartOnAnInactiveObject) {
  GameObject* go = world.CreateGameObject("R");
  auto* recorder = go->AddComponent<Recorder>(trace);
  go->SetActive(false);
  LogCapture capture;
  EXPECT_FALSE(recorder->StartRoutine(recorder->Loop()).IsRunning());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Routine couldn't be started because the game object 'R' is inactive"));
  EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace engine
