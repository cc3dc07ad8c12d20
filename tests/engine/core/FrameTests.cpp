/*
 * Steps a world frame by frame and compares the order in which things happen with an expected
 * trace. Components, subsystems, tasks and routines append names to one shared list, so the trace
 * shows both which callbacks ran and how they interleave. A first frame usually starts the
 * components, the trace is then cleared, and the next frame is the one measured. Other tests cover
 * time scaling, cancellation, exceptions thrown by callbacks, changes made in the middle of a
 * pass, and subsystem lookup.
 */
#include <gtest/gtest.h>
#include <ostream>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineWait.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// Records its own callbacks and also offers a task and a routine that record where in the frame
// they resume. The trace is held by reference and is still written to in OnDestroy, so it must
// outlive the component.
class Recorder : public Component {
 public:
  explicit Recorder(Trace& trace) : trace_(trace) {}
  // Set to false where fixed steps would only clutter the expected trace.
  bool recordFixed = true;

  // Each await resumes at its own point of a frame: the first between Update and LateUpdate, the
  // second after LateUpdate.
  Task<> WaitThenRecord() {
    trace_.push_back("task.begin");
    co_await NextFrame(world());
    trace_.push_back("task.nextFrame");
    co_await EndOfFrame(world());
    trace_.push_back("task.endOfFrame");
  }

  // Has no end of its own: it ticks once when started and once a frame after that, until its owner
  // is deactivated or destroyed.
  Routine Loop() {
    for (;;) {
      trace_.push_back("routine.tick");
      co_await WaitForNextFrame();
    }
  }

  Task<> DelayUntilDestroyed(bool& finished) {
    // With 100 seconds to wait, far more than the test steps through, the flag can be set only if
    // the delay is cut short and the task carries on regardless.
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
  // Has to be set before the first step, since the hooks below use it unchecked.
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

  // The task runs up to its first await inside this call, so "task.begin" comes before anything
  // the frame records.
  recorder->WaitThenRecord().Forget();
  // Destroy is deferred: the object still gets its whole frame, and OnDestroy comes after the
  // end-of-frame tasks but before the subsystems' FrameEnd.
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
  // At scale zero the frame advances real time alone: scaled time stays at 1.0 and unscaled time
  // goes from 1.0 to 1.5.
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.0f);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.5f);
  EXPECT_DOUBLE_EQ(world.time().time, 1.0);
  EXPECT_DOUBLE_EQ(world.time().unscaledTime, 1.5);
  world.time().timeScale = 2.0f;
  // The scale applies to the frame's length: 0.25 * 2 = 0.5.
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.5f);
}

TEST_F(FrameTest, ScaledDelaysHoldAtTimeScaleZeroButUnscaledOnesDoNot) {
  bool scaledDone = false;
  bool unscaledDone = false;
  // A coroutine made from a lambda reads its captures through the closure, so this variable must
  // live until both tasks have finished.
  auto wait = [&](DelayType type, bool& done) -> Task<> {
    co_await Delay(world, 0.5f, type);
    done = true;
  };
  wait(DelayType::Scaled, scaledDone).Forget();
  wait(DelayType::Unscaled, unscaledDone).Forget();
  world.time().timeScale = 0.0f;
  // Four frames make 1 second of unscaled time, twice what the delay needs, and no scaled time at
  // all.
  world.StepFrames(4, 0.25f);
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(unscaledDone);
  world.time().timeScale = 1.0f;
  // Two frames of 0.25 s supply exactly the 0.5 s that the scaled delay still has to wait.
  world.StepFrames(2, 0.25f);
  EXPECT_TRUE(scaledDone);
}

TEST_F(FrameTest, DestructionCancelsTheComponentsTasksSilently) {
  GameObject* go = world.CreateGameObject("R");
  auto* recorder = go->AddComponent<Recorder>(trace);
  bool finished = false;
  LogCapture capture;
  recorder->DelayUntilDestroyed(finished).Forget();
  // Destroying the object cancels the token; the task must then end without setting its flag and
  // without logging the cancellation as an error.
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
  // Deactivated before its first frame, the component gets no callbacks, so the trace holds the
  // task's three lines and nothing else.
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
  // The first tick is recorded by this call; the next comes in the following frame, between Update
  // and LateUpdate.
  recorder->StartRoutine(recorder->Loop());
  world.Step(0.25f);
  // Going inactive ends the routine for good: after the object is active again, the next frame
  // shows Update and LateUpdate without a tick.
  go->SetActive(false);
  go->SetActive(true);
  world.Step(0.25f);
  EXPECT_EQ(trace, (Trace{"routine.tick", "Update", "routine.tick", "LateUpdate", "Update", "LateUpdate"}));

  trace.clear();
  recorder->StartRoutine(recorder->Loop());
  // The destruction waits for the end of the frame, so the routine ticks once more before
  // OnDestroy, and the second step adds nothing.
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
  // The routine's body must not run before it is accepted: the empty trace below shows that
  // calling Loop() alone records no tick.
  EXPECT_FALSE(recorder->StartRoutine(recorder->Loop()).IsRunning());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Routine couldn't be started because the game object 'R' is inactive"));
  EXPECT_TRUE(trace.empty());
}

// Components overriding different passes, in the ways a class can come to override one.
class Passes : public Component {
 public:
  // Set after the component is added and before the first step, because the cases create their
  // classes without constructor arguments.
  Trace* trace = nullptr;

 protected:
  void Record(const char* pass) { trace->push_back(pass); }
};

class FixedOnly : public Passes {
 protected:
  void FixedUpdate() override { Record("FixedUpdate"); }
};

class UpdateOnly : public Passes {
 protected:
  void Update() override { Record("Update"); }
};

class LateOnly : public Passes {
 protected:
  void LateUpdate() override { Record("LateUpdate"); }
};

class AllPasses : public Passes {
 protected:
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
};

// Overrides nothing itself; the Update it inherits must still be found and called.
class InheritsUpdate : public UpdateOnly {};

class CallsTheBase : public Passes {
 protected:
  void Update() override {
    // Reaching the base method as well must not make the pass count twice: one "Update" is
    // expected.
    Component::Update();
    Record("Update");
  }
};

// A polymorphic class unrelated to Component, there to take the place of first base in SecondBase.
class ISomething {
 public:
  virtual ~ISomething() = default;
  virtual int Value() const = 0;
};

// Component is not the first base, so its vtable is a secondary one and the override is reached through a thunk.
class SecondBase : public ISomething, public Passes {
 public:
  int Value() const override { return 1; }

 protected:
  void LateUpdate() override { Record("LateUpdate"); }
};

class NoPass : public Passes {};

struct PassCase {
  const char* name;
  // Adds the case's class to an object and returns it as Passes, through which the test sets the
  // trace.
  std::function<Passes*(GameObject&)> add;
  Trace expected;
};
// GoogleTest finds this by argument lookup and prints the case's name where it would otherwise
// dump the struct's bytes.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class PassDispatchTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(PassDispatchTest, AComponentIsCalledInExactlyThePassesItOverrides) {
  Trace trace;
  World world;
  Passes* passes = GetParam().add(*world.CreateGameObject("P"));
  passes->trace = &trace;
  world.Step(0.0f);  // starts it; no fixed step yet
  EXPECT_TRUE(passes->hasStarted());
  trace.clear();
  world.Step(0.02f);  // one fixed step
  // The whole trace is compared, so a pass called twice or one called without an override fails
  // just as a missing one does.
  EXPECT_EQ(trace, GetParam().expected);
}

template <class T>
std::function<Passes*(GameObject&)> Adds() {
  // The return type converts T* to Passes*, which for SecondBase also moves the pointer, as Passes
  // is not its first base.
  return [](GameObject& go) -> Passes* { return go.AddComponent<T>(); };
}

INSTANTIATE_TEST_SUITE_P(Classes, PassDispatchTest,
                         ::testing::Values(PassCase{"FixedUpdateOnly", Adds<FixedOnly>(), {"FixedUpdate"}},
                                           PassCase{"UpdateOnly", Adds<UpdateOnly>(), {"Update"}},
                                           PassCase{"LateUpdateOnly", Adds<LateOnly>(), {"LateUpdate"}},
                                           PassCase{
                                               "AllThree", Adds<AllPasses>(), {"FixedUpdate", "Update", "LateUpdate"}},
                                           PassCase{"OverrideInheritedFromABase", Adds<InheritsUpdate>(), {"Update"}},
                                           PassCase{"OverrideCallingTheBase", Adds<CallsTheBase>(), {"Update"}},
                                           PassCase{"ComponentAsSecondBase", Adds<SecondBase>(), {"LateUpdate"}},
                                           PassCase{"NoPass", Adds<NoPass>(), {}}),
                         [](const auto& info) { return info.param.name; });

// Throws from one callback, named by the object it sits on.
class Thrower : public Component {
 public:
  std::function<void()> before;
  // Names the callback that is to throw; the others return without doing anything.
  const char* throwIn = "";

 protected:
  void Start() override { Maybe("Start"); }
  void FixedUpdate() override { Maybe("FixedUpdate"); }
  void Update() override { Maybe("Update"); }
  void LateUpdate() override { Maybe("LateUpdate"); }

 private:
  // The comparison is by text, since string_view is used and not the addresses of the literals.
  // The optional hook runs first, so a test can act just before the exception leaves the callback.
  void Maybe(std::string_view pass) {
    if (pass != throwIn) return;
    if (before) before();
    throw std::runtime_error(std::string(pass) + " failed");
  }
};

TEST_F(FrameTest, AThrowingCallbackIsLoggedWithItsObjectsNameInEveryPass) {
  for (const char* pass : {"Start", "FixedUpdate", "Update", "LateUpdate"}) {
    // One object for each pass, so an exception in one pass cannot keep another from being tried.
    world.CreateGameObject(std::string("In") + pass)->AddComponent<Thrower>()->throwIn = pass;
  }
  LogCapture capture;
  // The zero-length frame starts the components without a fixed step; the 0.02 s frame then
  // supplies the FixedUpdate.
  world.Step(0.0f);
  world.Step(0.02f);
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "InStart: Start failed"));
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "InFixedUpdate: FixedUpdate failed"));
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "InUpdate: Update failed"));
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "InLateUpdate: LateUpdate failed"));
}

TEST_F(FrameTest, ACallbackThatDestroysItsOwnObjectAndThrowsIsStillNamed) {
  GameObject* go = world.CreateGameObject("Doomed");
  auto* thrower = go->AddComponent<Thrower>();
  thrower->throwIn = "Update";
  // The object is gone by the time the exception is thrown, so the logged name cannot be read from
  // it afterwards.
  thrower->before = [&] { world.DestroyImmediate(go); };
  Ref<GameObject> ref(go);
  LogCapture capture;
  world.Step(0.0f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "Doomed: Update failed"));
}

// Changes other components from inside a pass: each change holds from that point of the pass on.
class Meddler : public Component {
 public:
  explicit Meddler(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}
  // Run from Update right after the trace entry, so whatever it changes is recorded behind this
  // component's own line.
  std::function<void()> onUpdate;

 protected:
  void Start() override { trace_.push_back(label_ + ".Start"); }
  void Update() override {
    trace_.push_back(label_ + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { trace_.push_back(label_ + ".LateUpdate"); }
  void OnDestroy() override { trace_.push_back(label_ + ".OnDestroy"); }

 private:
  Trace& trace_;
  std::string label_;
};

TEST_F(FrameTest, CallbacksMayDisableDestroyAndAddComponentsDuringAPass) {
  auto add = [&](const char* label) { return world.CreateGameObject(label)->AddComponent<Meddler>(trace, label); };
  Meddler* a = add("a");
  Meddler* b = add("b");
  Meddler* c = add("c");
  add("d");
  world.Step(0.0f);
  trace.clear();
  // a updates first, so its changes meet b, c and d before their turn in the same pass.
  a->onUpdate = [&] {
    b->SetEnabled(false);
    world.DestroyImmediate(&c->gameObject());
    add("e");
    a->onUpdate = nullptr;
  };
  world.Step(0.0f);
  EXPECT_EQ(trace, (Trace{"a.Update", "c.OnDestroy", "d.Update", "a.LateUpdate", "d.LateUpdate"}))
      << "b is skipped from its disabling on, c is gone, e waits for the next frame";
  trace.clear();
  // This puts b behind e in the order, although b was created first: a, d, e, b.
  b->SetEnabled(true);
  world.Step(0.0f);
  EXPECT_EQ(trace, (Trace{"e.Start", "a.Update", "d.Update", "e.Update", "b.Update", "a.LateUpdate", "d.LateUpdate",
                          "e.LateUpdate", "b.LateUpdate"}))
      << "a re-enabled component comes after the ones enabled before it";
}

// Carries no behaviour; it exists to be looked up by its type.
class Later : public WorldSubsystem {
 public:
  explicit Later(World&) {}
};

// Looks for the subsystem installed after it as the world goes down, which is gone by then.
class Earlier : public WorldSubsystem {
 public:
  Earlier(World& world, bool& laterSeen) : world_(world), laterSeen_(laterSeen) {}
  // Runs during the world's teardown and reports through a reference, so the flag must outlive the
  // world.
  ~Earlier() override { laterSeen_ = world_.GetSubsystem<Later>() != nullptr; }

 private:
  World& world_;
  bool& laterSeen_;
};

TEST(SubsystemLookupTest, EachWorldFindsOnlyWhatItInstalledAndNothingOnceItIsGone) {
  // Starts as true, so finding false at the end proves that the destructor ran and its lookup came
  // back empty.
  bool laterSeen = true;
  {
    World one;
    World two;
    Hooks& hooks = one.AddSubsystem<Hooks>();
    // Installed before Later and therefore destroyed after it, which is the moment its destructor
    // looks.
    one.AddSubsystem<Earlier>(laterSeen);
    one.AddSubsystem<Later>();
    EXPECT_EQ(one.GetSubsystem<Hooks>(), &hooks);
    // The second world has installed nothing, so a lookup shared between worlds would show up
    // here.
    EXPECT_EQ(two.GetSubsystem<Hooks>(), nullptr);
    EXPECT_EQ(two.GetSubsystem<Later>(), nullptr);
  }
  EXPECT_FALSE(laterSeen);
}

}  // namespace
}  // namespace engine
