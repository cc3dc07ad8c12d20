/*
 * Runs the loading sequence in a small engine world with fake steps and checks order, failure
 * handling and the progress bar. SetUp makes the UI objects, and Build then wires a container
 * whose build callback hands the steps to the manager. After that the tests advance the world
 * frame by frame, since the sequence and its steps are coroutines that move on only when frames
 * pass. What ran, and in which order, is read from the shared trace.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "engine/ui/Slider.h"
#include "game/Loading/LoadingSequenceManager.h"
#include "game/UI/LoadingScreen.h"
#include "game/UI/UIManager.h"

namespace game {
namespace {

// Yields `frames` times, recording its start and its end; throws when asked.
class FakeStep : public ILoadingStep {
 public:
  FakeStep(int priority, int frames, bool fails, std::vector<std::string>& trace)
      : priority(priority), frames(frames), fails(fails), trace(&trace) {}
  int Priority() const override { return priority; }
  engine::Routine Execute() override {
    trace->push_back("start " + std::to_string(priority));
    // The coroutine reads its members again after each resume, so the step object has to outlive
    // the routine.
    for (int i = 0; i < frames; ++i) co_await engine::WaitForNextFrame();
    // Thrown after the frames have been waited out, so a failing step leaves a start entry in the
    // trace but no end entry.
    if (fails) throw std::runtime_error("step " + std::to_string(priority) + " broke");
    trace->push_back("end " + std::to_string(priority));
  }

 private:
  int priority;
  int frames;
  bool fails;
  std::vector<std::string>* trace;
};

class LoadingSequenceTest : public ::testing::Test {
 protected:
  engine::EngineWorld world;
  UIManager* ui = nullptr;
  LoadingScreen* screen = nullptr;
  engine::Slider* bar = nullptr;
  std::vector<std::string> trace;
  // Declared last and so destroyed first: the steps made for it hold a pointer to trace, and it
  // was built over world.
  std::shared_ptr<engine::Resolver> container;

  void SetUp() override {
    ui = world.CreateGameObject("UI")->AddComponent<UIManager>();
    engine::GameObject* screenObject = world.CreateGameObject("LoadingScreen");
    // Switched off at the start, so a test that finds it active knows the sequence showed it.
    screenObject->SetActive(false);
    screen = screenObject->AddComponent<LoadingScreen>();
    bar = world.CreateGameObject("Bar")->AddComponent<engine::Slider>();
    screen->progressBar = bar;
    ui->loadingScreen = screen;
  }
  void Build(const std::vector<std::pair<int, bool>>& steps) {
    engine::ContainerBuilder builder(world);
    builder.RegisterInstance(*ui);
    builder.RegisterInstance(world.Subsystem<engine::Application>());
    builder.RegisterEntryPoint<LoadingSequenceManager>().AsSelf();
    for (const auto& step : steps) {
      // The factory copies priority and failure flag into its captures because it can run after
      // the loop variable is gone; each fake step takes two frames.
      builder
          .Register<FakeStep>([this, priority = step.first, fails = step.second](engine::Resolver&) {
            return std::make_shared<FakeStep>(priority, 2, fails, trace);
          })
          .As<ILoadingStep>();
    }
    builder.RegisterBuildCallback([](engine::Resolver& resolver) {
      auto& sequence = resolver.Resolve<LoadingSequenceManager>();
      for (ILoadingStep* step : resolver.ResolveAll<ILoadingStep>()) sequence.RegisterStep(step);
    });
    container = builder.Build();
  }
  LoadingSequenceManager& Sequence() { return container->Resolve<LoadingSequenceManager>(); }
};

TEST_F(LoadingSequenceTest, StepsRunOneAfterAnotherInAscendingPriorityBehindTheScreen) {
  // Registered out of order on purpose: a manager that kept registration order would run 200
  // before 100 and -100 last.
  Build({{0, false}, {200, false}, {100, false}, {-100, false}});
  EXPECT_FALSE(screen->gameObject().activeSelf());  // the sequence waits for the end of the frame
  world.Step(0.02f);
  EXPECT_TRUE(screen->gameObject().activeSelf());
  world.StepFrames(40, 0.02f);
  EXPECT_THAT(trace, ::testing::ElementsAre("start -100", "end -100", "start 0", "end 0", "start 100", "end 100",
                                            "start 200", "end 200"));
  EXPECT_TRUE(Sequence().IsFinished());
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  EXPECT_FALSE(screen->gameObject().activeSelf());
  EXPECT_FALSE(world.Subsystem<engine::Application>().isQuitting());
}

TEST_F(LoadingSequenceTest, AFailingStepEndsTheSequenceThereAndTheApplicationWithStatusOne) {
  engine::LogCapture log;
  Build({{0, false}, {1, true}, {2, false}});
  world.StepFrames(60, 0.02f);
  // Step 1 starts and breaks before its end entry, and step 2 is absent because nothing runs after
  // a failure.
  EXPECT_THAT(trace, ::testing::ElementsAre("start 0", "end 0", "start 1"));
  EXPECT_TRUE(Sequence().HasFailed());
  EXPECT_FALSE(Sequence().IsFinished());
  EXPECT_TRUE(screen->gameObject().activeSelf());
  EXPECT_THAT(log.Messages(engine::LogLevel::Exception), ::testing::ElementsAre("step 1 broke"));
  EXPECT_THAT(log.Messages(engine::LogLevel::Error), ::testing::Contains("The loading sequence stopped at FakeStep"));
  EXPECT_TRUE(world.Subsystem<engine::Application>().isQuitting());
  EXPECT_EQ(world.Subsystem<engine::Application>().exitCode(), 1);
}

TEST_F(LoadingSequenceTest, TheBarIsSetToItsShareBeforeEachStep) {
  Build({{0, false}, {1, false}, {2, false}});
  world.Step(0.02f);
  // The first step's share, 1/3 of 0.9, is reached within the animation's half second.
  world.StepFrames(2, 0.02f);
  // Three frames of 0.02 make 0.06 seconds, well short of the half second, so the bar has left 0
  // but may not have passed 0.3. The small tolerance absorbs float rounding.
  EXPECT_GT(bar->value(), 0.0f);
  EXPECT_LT(bar->value(), 0.3f + 1e-6f);
  world.StepFrames(60, 0.02f);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

}  // namespace
}  // namespace game
