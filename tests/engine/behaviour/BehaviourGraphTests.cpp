/*
 * Builds behaviour graphs in code, ticks them in quarter-second frames and checks node status and
 * the order of hooks. SetRoot gives the graph a function that makes the tree, and Run then hands
 * the graph to an agent, so tests that use Run set the root first. ScriptedAction nodes write
 * their start, update and end into the shared trace, while FakeMover does the walking that the
 * navigate node asks for. The BlackboardTest cases use a Blackboard without any graph, for typed
 * reads and for links by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/EngineModule.h"
#include "engine/behaviour/BehaviourGraph.h"
#include "engine/behaviour/BehaviourGraphAgent.h"
#include "engine/behaviour/Branch.h"
#include "engine/behaviour/CheckCondition.h"
#include "engine/behaviour/NavigateToTargetAction.h"
#include "engine/behaviour/Repeat.h"
#include "engine/behaviour/Selector.h"
#include "engine/behaviour/Sequence.h"
#include "engine/behaviour/WaitAction.h"
#include "engine/core/LogCapture.h"
#include "tests/engine/behaviour/BehaviourTestNodes.h"

namespace engine::test {
namespace {

using Status = Node::Status;

class BehaviourGraphTest : public ::testing::Test {
 protected:
  Trace trace;  // outlives the world, whose teardown still records
  engine::EngineWorld world;
  BehaviourGraph graph;
  GameObject* self = nullptr;
  GameObject* target = nullptr;
  FakeMover* mover = nullptr;
  BehaviourGraphAgent* agent = nullptr;

  void SetUp() override {
    // Without repeating, a finished graph keeps its final status, which the tests can then read
    // after further frames.
    graph.SetRepeat(false);
    graph.AddVariable("Target", BlackboardType::Object);
    // Declared without a value, so it reads as false and the check in the worker graph fails.
    graph.AddVariable("Skip", BlackboardType::Bool);
    target = world.CreateGameObject("Target");
    target->transform().SetPosition({5, 0, 0});
    self = world.CreateGameObject("Worker");
    // Kept inactive until Run has set the graph and the target, so nothing ticks while half set
    // up.
    self->SetActive(false);
  }

  // Adds the agent (before the mover, so the graph decides before the mover moves each frame).
  void Run() {
    agent = self->AddComponent<BehaviourGraphAgent>();
    mover = self->AddComponent<FakeMover>();
    agent->SetGraph(&graph);
    // Has to follow SetGraph, since the graph is what declares "Target"; a blackboard refuses to
    // set a name it does not have.
    agent->SetVariableValue("Target", Ref<GameObject>(target));
    self->SetActive(true);
  }
  void Frame() { world.Step(0.25f); }

  // The script {Running, Success} starts in one tick and succeeds in its first update, while
  // {Success} is done within its start and never records an update.
  std::unique_ptr<ScriptedAction> Scripted(const std::string& label, std::vector<Status> script) {
    return GraphElement::Make<ScriptedAction>(trace, label, std::move(script));
  }
  std::unique_ptr<NavigateToTargetAction> Navigate(float stoppingDistance) {
    auto navigate = GraphElement::Make<NavigateToTargetAction>();
    // Linked rather than stored in the node, so a test can change the target through the agent
    // after the tree is built.
    navigate->Target = BlackboardVariable<Ref<GameObject>>::Linked("Target");
    navigate->speed = 4.0f;  // one unit per frame
    navigate->stoppingDistance = stoppingDistance;
    return navigate;
  }
  // Sequence[ Selector[ Check(Skip) fails, pick ], NavigateToTarget ].
  void UseWorkerGraph(float stoppingDistance) {
    // The distance is captured by value because the graph keeps this function to build trees
    // later, when the parameter no longer exists.
    graph.SetRoot([this, stoppingDistance]() -> std::unique_ptr<Node> {
      auto skip = GraphElement::Make<FlagCondition>();
      skip->flag = BlackboardVariable<bool>::Linked("Skip");
      auto check = GraphElement::Make<CheckCondition>();
      check->conditions().Add(std::move(skip));
      auto choose = GraphElement::Make<Selector>();
      choose->Add(std::move(check)).Add(Scripted("pick", {Status::Running, Status::Success}));
      auto root = GraphElement::Make<Sequence>();
      root->Add(std::move(choose)).Add(Navigate(stoppingDistance));
      return root;
    });
  }
};

TEST_F(BehaviourGraphTest, SequenceSelectorAndNavigateRunToSuccess) {
  UseWorkerGraph(0.5f);
  Run();

  Frame();  // the selector's check fails, so "pick" starts
  EXPECT_EQ(trace, (Trace{"pick.start"}));
  EXPECT_EQ(agent->status(), Status::Running);
  Frame();  // "pick" succeeds, the walk starts: 5 units to go
  EXPECT_EQ(trace, (Trace{"pick.start", "pick.update", "pick.end"}));
  auto* navigate = agent->Find<NavigateToTargetAction>();
  ASSERT_NE(navigate, nullptr);
  EXPECT_TRUE(navigate->isRunning());
  EXPECT_TRUE(mover->moving);
  EXPECT_FLOAT_EQ(mover->speed, 4.0f);

  // The mover steps one unit in each of frames 2 to 6 and stands at x = 5 after the last. In frame
  // 6 the graph ticked before that step and saw x = 4, still outside 0.5.
  world.StepFrames(4, 0.25f);  // the mover reaches the target; the graph last saw 1 unit left
  EXPECT_EQ(agent->status(), Status::Running);
  Frame();  // within 0.5: done
  EXPECT_EQ(agent->status(), Status::Success);
  EXPECT_EQ(navigate->status(), Status::Success);
  // One reset for the whole walk: the navigate node clears the path when it ends, and that stops
  // the mover.
  EXPECT_EQ(mover->resets, 1);
  EXPECT_FALSE(mover->moving);

  Frame();  // a graph that does not repeat stays finished
  EXPECT_EQ(trace.size(), 3u);
  EXPECT_EQ(agent->status(), Status::Success);
}

TEST_F(BehaviourGraphTest, RestartEndsTheRunningNodeAndStartsOverFromTheRoot) {
  UseWorkerGraph(0.5f);
  // At one unit a frame, 100 units cannot be covered in the frames below, so Restart meets a walk
  // in progress.
  target->transform().SetPosition({100, 0, 0});
  Run();
  world.StepFrames(4, 0.25f);
  auto* navigate = agent->Find<NavigateToTargetAction>();
  ASSERT_TRUE(navigate->isRunning());

  agent->Restart();

  // The pointer from before Restart is still in use: Restart resets the nodes of the existing tree
  // and does not build a new one. Called between ticks it takes effect at once, with no frame
  // needed.
  EXPECT_EQ(navigate->status(), Status::Uninitialized);
  EXPECT_EQ(agent->status(), Status::Uninitialized);
  EXPECT_EQ(mover->resets, 1);
  EXPECT_FALSE(mover->moving);
  trace.clear();
  Frame();
  EXPECT_EQ(trace, (Trace{"pick.start"}));
  EXPECT_FALSE(navigate->isRunning());
}

TEST_F(BehaviourGraphTest, DisableAndDestroyEndEveryRunningNodeOnce) {
  graph.SetRoot([this]() -> std::unique_ptr<Node> {
    auto root = GraphElement::Make<Sequence>();
    // Its last script entry repeats, so this node never finishes by itself and any "a.end" comes
    // from outside.
    root->Add(Scripted("a", {Status::Running}));
    return root;
  });
  Run();
  Frame();
  agent->SetEnabled(false);
  // No frame has passed since the disable, so the end hook ran inside SetEnabled.
  EXPECT_EQ(trace, (Trace{"a.start", "a.end"}));
  Frame();
  EXPECT_EQ(trace.size(), 2u);

  agent->SetEnabled(true);
  Frame();  // starts over from the root
  EXPECT_EQ(trace.back(), "a.start");
  // The node is running again, so destruction owes it a second end. Both self and agent are
  // dangling after this.
  world.DestroyImmediate(self);
  EXPECT_EQ(trace, (Trace{"a.start", "a.end", "a.start", "a.end"}));
}

TEST_F(BehaviourGraphTest, RestartAskedFromInsideANodeWaitsForTheTickToEnd) {
  graph.SetRoot([this]() -> std::unique_ptr<Node> {
    auto root = GraphElement::Make<Sequence>();
    auto action = Scripted("a", {Status::Running});
    // This runs while the tick is still inside the node's own update. Ending the tree right here
    // would reset nodes that are still executing, so the restart is held back until the tick is
    // over.
    action->onUpdate = [](ScriptedAction& running) { running.agent().Restart(); };
    root->Add(std::move(action)).Add(Scripted("b", {Status::Running}));
    return root;
  });
  Run();
  Frame();
  Frame();
  EXPECT_EQ(trace, (Trace{"a.start", "a.update", "a.end"}));
  // The second frame only ends the old run; the new "a.start" has to wait for the third.
  EXPECT_EQ(agent->status(), Status::Uninitialized);
  Frame();
  EXPECT_EQ(trace.back(), "a.start");
}

TEST_F(BehaviourGraphTest, AFailingHookIsLoggedAndFailsItsNode) {
  LogCapture capture;
  graph.SetRoot([this]() -> std::unique_ptr<Node> {
    auto root = GraphElement::Make<Selector>();
    auto broken = Scripted("broken", {Status::Running});
    // The script alone would answer Running forever, so the failure can come only from this
    // exception.
    broken->onUpdate = [](ScriptedAction&) { throw std::runtime_error("no storage"); };
    root->Add(std::move(broken)).Add(Scripted("fallback", {Status::Success}));
    return root;
  });
  Run();
  Frame();
  // In this one tick the update throws, the broken node still gets its end hook, and the selector
  // moves on to the fallback, which succeeds in its start.
  Frame();
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "Worker: ScriptedAction: no storage"));
  EXPECT_EQ(trace, (Trace{"broken.start", "broken.update", "broken.end", "fallback.start", "fallback.end"}));
  EXPECT_EQ(agent->status(), Status::Success);
}

TEST_F(BehaviourGraphTest, NavigateFailsWithoutTargetOrReachableDestination) {
  graph.SetRoot([this]() -> std::unique_ptr<Node> { return Navigate(0.5f); });
  Run();
  // Makes SetDestination return false, and the node fails in the very frame it starts.
  mover->reachable = false;
  Frame();
  EXPECT_EQ(agent->status(), Status::Failure);

  agent->SetVariableValue("Target", Ref<GameObject>());
  // Made reachable again so that the empty target is the only possible cause of the second
  // failure.
  mover->reachable = true;
  // Needed because the finished graph would otherwise keep the old Failure, and the check below
  // would pass without testing anything.
  agent->Restart();
  Frame();
  EXPECT_EQ(agent->status(), Status::Failure);
}

TEST_F(BehaviourGraphTest, NavigateFollowsAMovingTarget) {
  graph.SetRoot([this]() -> std::unique_ptr<Node> { return Navigate(0.1f); });
  Run();
  Frame();
  target->transform().SetPosition({0, 0, 3});
  // The walk began with the old position, so the node must send the destination again while it is
  // running.
  Frame();
  EXPECT_EQ(mover->destination, Vector3(0, 0, 3));
}

TEST_F(BehaviourGraphTest, RepeatRunsOneRoundPerTick) {
  Repeat* repeat = nullptr;
  graph.SetRoot([&]() -> std::unique_ptr<Node> {
    auto node = GraphElement::Make<Repeat>();
    node->SetCount(3);
    // The child succeeds within its start, so nothing but the limit of one round per tick spreads
    // the three rounds over three frames.
    node->SetChild(Scripted("round", {Status::Success}));
    // Taken before ownership moves to the caller; the pointer is set once the graph runs this
    // function and lives as long as the agent's tree.
    repeat = node.get();
    return node;
  });
  Run();
  Frame();
  EXPECT_EQ(repeat->rounds(), 1);
  Frame();
  EXPECT_EQ(agent->status(), Status::Running);
  Frame();
  EXPECT_EQ(repeat->rounds(), 3);
  EXPECT_EQ(agent->status(), Status::Success);
}

TEST_F(BehaviourGraphTest, RepeatStopsOnWhatUntilNamesOrWhenItsConditionFails) {
  Repeat* repeat = nullptr;
  FlagCondition* keepGoing = nullptr;
  // Starts as true, since the empty default of false would stop the repeat.
  graph.AddVariable("KeepGoing", BlackboardType::Bool, true);
  graph.SetRoot([&]() -> std::unique_ptr<Node> {
    auto node = GraphElement::Make<Repeat>();
    // The child below never fails, so this setting cannot end the repeat and only the condition
    // can.
    node->SetUntil(RepeatUntil::Failure);
    node->SetChild(Scripted("round", {Status::Running, Status::Success}));
    auto condition = GraphElement::Make<FlagCondition>();
    condition->flag = BlackboardVariable<bool>::Linked("KeepGoing");
    keepGoing = condition.get();
    node->conditions().Add(std::move(condition));
    repeat = node.get();
    return node;
  });
  Run();
  // A round takes two ticks, one for the start and one for the success: rounds end in frames 2 and
  // 4, and frame 5 starts the third.
  world.StepFrames(5, 0.25f);
  EXPECT_EQ(repeat->rounds(), 2);
  EXPECT_EQ(agent->status(), Status::Running);

  agent->SetVariableValue("KeepGoing", false);
  world.StepFrames(2, 0.25f);
  // A condition that turns false ends the repeat with Success, not Failure.
  EXPECT_EQ(agent->status(), Status::Success);
  // The condition's start and end hooks frame the whole repeat, not each round.
  EXPECT_EQ(keepGoing->starts, 1);
  EXPECT_EQ(keepGoing->ends, 1);
}

TEST_F(BehaviourGraphTest, BranchRunsTheNodeForTheAnswer) {
  // "yes" is scripted to succeed and "no" to fail, so the branch's result shows that it passes on
  // what the chosen node returned. With no node for a false answer, the branch itself fails and
  // the trace stays empty.
  const struct {
    const char* name;
    bool flag;
    bool negate;
    bool withFalse;
    Trace trace;
    Status result;
  } cases[] = {
      {"true", true, false, true, {"yes.start", "yes.end"}, Status::Success},
      {"false", false, false, true, {"no.start", "no.end"}, Status::Failure},
      {"negated", true, true, true, {"no.start", "no.end"}, Status::Failure},
      {"no node for false", false, false, false, {}, Status::Failure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::EngineWorld local;
    BehaviourGraph branchGraph;
    branchGraph.SetRepeat(false);
    branchGraph.AddVariable("Flag", BlackboardType::Bool, c.flag);
    FlagCondition* condition = nullptr;
    // The trace belongs to the fixture and is shared by the cases, unlike the world and graph made
    // anew for each.
    trace.clear();
    branchGraph.SetRoot([&]() -> std::unique_ptr<Node> {
      auto branch = GraphElement::Make<Branch>();
      auto flag = GraphElement::Make<FlagCondition>();
      flag->flag = BlackboardVariable<bool>::Linked("Flag");
      flag->SetNegate(c.negate);
      condition = flag.get();
      branch->conditions().Add(std::move(flag));
      branch->SetWhenTrue(Scripted("yes", {Status::Success}));
      if (c.withFalse) branch->SetWhenFalse(Scripted("no", {Status::Failure}));
      return branch;
    });
    auto* runner = local.CreateGameObject("Runner")->AddComponent<BehaviourGraphAgent>();
    runner->SetGraph(&branchGraph);
    // One step is enough, as both scripted nodes finish within their start.
    local.Step(0.25f);
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(runner->status(), c.result);
    // The branch asks its condition once and keeps to that answer.
    EXPECT_EQ(condition->asked, 1);
    EXPECT_EQ(condition->starts, 1);
    EXPECT_EQ(condition->ends, 1);
  }
}

TEST_F(BehaviourGraphTest, WaitCountsScaledTimeFromTheTicksAfterItsStart) {
  graph.AddVariable("Pause", BlackboardType::Number, 1.0);
  graph.SetRoot([]() -> std::unique_ptr<Node> {
    auto wait = GraphElement::Make<WaitAction>();
    wait->seconds = BlackboardVariable<float>::Linked("Pause");
    return wait;
  });
  Run();
  Frame();  // started
  // The starting frame counts nothing, so these three bring the wait to 0.75 of 1.0 s. The ten
  // frames at time scale 0 add nothing, and the last frame supplies the missing 0.25.
  world.StepFrames(3, 0.25f);
  EXPECT_EQ(agent->status(), Status::Running);
  world.time().timeScale = 0.0f;
  world.StepFrames(10, 0.25f);
  EXPECT_EQ(agent->status(), Status::Running);
  world.time().timeScale = 1.0f;
  Frame();
  EXPECT_EQ(agent->status(), Status::Success);
}

class BlackboardTest : public ::testing::Test {
 protected:
  engine::EngineWorld world;
  Blackboard board;
};

TEST_F(BlackboardTest, TypedValuesWithEmptyDefaults) {
  board.Add("Spot", BlackboardType::Object);
  board.Add("Count", BlackboardType::Number);
  board.Add("Busy", BlackboardType::Bool);

  EXPECT_EQ(board.Get<Ref<GameObject>>("Spot"), nullptr);
  EXPECT_EQ(board.Get<int>("Count"), 0);
  EXPECT_FALSE(board.Get<bool>("Busy"));

  EXPECT_TRUE(board.Set("Count", 2.6));
  // Reading a number as int rounds to the nearest, as truncation would give 2; the stored 2.6 is
  // untouched, as the float read shows.
  EXPECT_EQ(board.Get<int>("Count"), 3);
  EXPECT_FLOAT_EQ(board.Get<float>("Count"), 2.6f);
  EXPECT_FALSE(board.Set("Count", true));  // a bool is not a number
  EXPECT_FALSE(board.Set("Missing", 1));
  bool busy = true;
  // busy starts as true to prove that a read of the wrong kind leaves the output argument alone.
  EXPECT_FALSE(board.TryGet("Count", busy));
  EXPECT_TRUE(busy);

  EXPECT_TRUE(board.Set("Busy", true));
  // Puts the empty value back, here false.
  EXPECT_TRUE(board.Clear("Busy"));
  EXPECT_FALSE(board.Get<bool>("Busy"));
}

TEST_F(BlackboardTest, ObjectVariablesReadAsTheTypeAskedFor) {
  board.Add("Self", BlackboardType::Object);
  GameObject* worker = world.CreateGameObject("Worker");
  auto* mover = worker->AddComponent<FakeMover>();

  // A GameObject reads as its components, and a component as its object.
  ASSERT_TRUE(board.Set("Self", Ref<GameObject>(worker)));
  EXPECT_EQ(board.Get<Ref<FakeMover>>("Self"), mover);
  // FakeMover has two bases, so its INavigationAgent part may lie at another address than the
  // object; the cast makes both sides the same pointer type.
  EXPECT_EQ(board.Get<Ref<INavigationAgent>>("Self").Get(), static_cast<INavigationAgent*>(mover));
  EXPECT_EQ(board.Get<Ref<Transform>>("Self"), &worker->transform());
  ASSERT_TRUE(board.Set("Self", Ref<FakeMover>(mover)));
  EXPECT_EQ(board.Get<Ref<GameObject>>("Self"), worker);
  // The worker has no such component, which reads as null and is not an error.
  EXPECT_EQ(board.Get<Ref<BehaviourGraphAgent>>("Self"), nullptr);

  // A destroyed target reads as none.
  world.DestroyImmediate(worker);
  EXPECT_EQ(board.Get<Ref<GameObject>>("Self"), nullptr);
}

TEST_F(BlackboardTest, VariablesLinkByNameAndKind) {
  board.Add("Speed", BlackboardType::Number);
  BlackboardVariable<float> own{2.5f};
  // Without a link there is nothing to look up, and the variable keeps its own value.
  EXPECT_EQ(own.Bind(board), "");
  EXPECT_FLOAT_EQ(own.Value(), 2.5f);

  auto linked = BlackboardVariable<float>::Linked("Speed");
  EXPECT_FLOAT_EQ(linked.Value(), 0.0f);  // not bound yet
  EXPECT_EQ(linked.Bind(board), "");
  // A bound variable writes through to the blackboard instead of keeping a copy.
  linked.SetValue(7.0f);
  EXPECT_FLOAT_EQ(board.Get<float>("Speed"), 7.0f);

  auto wrong = BlackboardVariable<bool>::Linked("Speed");
  // Bind hands the reason back as text and does not throw, so its caller can put the node and
  // field in front, as the graph errors do.
  EXPECT_EQ(wrong.Bind(board), "blackboard variable \"Speed\" holds Number, not Bool");
  auto missing = BlackboardVariable<Ref<GameObject>>::Linked("Spot");
  EXPECT_EQ(missing.Bind(board), "no blackboard variable \"Spot\"");
  EXPECT_TRUE(missing.IsEmpty());
}

TEST_F(BehaviourGraphTest, SelfIsTheAgentsObjectAndCodeGraphsReportBadLinks) {
  LogCapture capture;
  graph.SetRoot([]() -> std::unique_ptr<Node> {
    auto navigate = GraphElement::Make<NavigateToTargetAction>();
    navigate->Target = BlackboardVariable<Ref<GameObject>>::Linked("Nowhere");
    return navigate;
  });
  Run();
  // The test never declares or sets this variable; it is filled in when the agent takes the graph.
  EXPECT_EQ(agent->blackboard().Get<Ref<GameObject>>(BehaviourGraph::kSelf), self);
  // Already logged by the end of Run, before any frame. A graph made in code reports a bad link in
  // the log, whereas one loaded from content throws a ContentError.
  EXPECT_TRUE(
      capture.Contains(LogLevel::Error, "Worker: NavigateToTargetAction: Target: no blackboard variable \"Nowhere\""));
}

}  // namespace
}  // namespace engine::test
