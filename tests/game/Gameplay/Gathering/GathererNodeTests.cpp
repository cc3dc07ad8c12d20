/*
 * Puts gathering behaviour nodes into small graphs, runs them on a real worker's agent and checks
 * what they leave behind: the agent's status, the blackboard variables and the state of spots,
 * storages and wallets. A test hands the fixture a factory for the root node, sets any variable
 * the graph expects, steps frames and then reads the results. Nodes pass data to each other
 * through blackboard variables linked by name. The last test stands apart from the graphs and
 * checks the order of an event channel's two values.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/behaviour/BehaviourGraph.h"
#include "engine/behaviour/BehaviourGraphAgent.h"
#include "engine/behaviour/CheckCondition.h"
#include "engine/behaviour/Sequence.h"
#include "engine/core/LogCapture.h"
#include "game/Gameplay/Gathering/Nodes/DepositResourcesAction.h"
#include "game/Gameplay/Gathering/Nodes/EnemyDetectedTest.h"
#include "game/Gameplay/Gathering/Nodes/GatherResourcesAction.h"
#include "game/Gameplay/Gathering/Nodes/GetClosestAvailableGatheringSpotAction.h"
#include "game/Gameplay/Gathering/Nodes/GetClosestResourceStorageAction.h"
#include "game/Gameplay/Gathering/Nodes/HasResourcesInRangeCondition.h"
#include "game/Gameplay/Gathering/Nodes/IsResourceWalletFullCondition.h"
#include "game/Gameplay/Gathering/Nodes/ReserveGatheringSpotAction.h"
#include "game/Gameplay/Gathering/Nodes/UnreserveGatheringSpotAction.h"
#include "tests/game/Gameplay/Gathering/WorkerTestSupport.h"

namespace game {
namespace {

using engine::BehaviourGraphAgent;
using engine::GraphElement;
using engine::Vector3;

// The link is by name, so two nodes given the same name share one blackboard value: what the first
// writes, the second reads. A name that differs from the one declared in Run would break that
// hand-over.
template <class T>
engine::BlackboardVariable<engine::Ref<T>> Var(const char* name) {
  return engine::BlackboardVariable<engine::Ref<T>>::Linked(name);
}

// Graphs built in code run once on a worker's own agent, with the variables "Spot" and "Storage" beside
// "Self" (the worker).
class GathererNodeTest : public testing::Test, public test::WorkerWorld {
 protected:
  using Factory = std::function<std::unique_ptr<engine::Node>()>;

  // Builds the graph and attaches it, but steps no frame, so a test can still fill in variables
  // before the first tick. Call it once per worker, because each call adds another agent component
  // to the same object.
  BehaviourGraphAgent& Run(GatheringService& worker, Factory root) {
    auto graph = std::make_unique<engine::BehaviourGraph>();
    graph->AddVariable("Spot", engine::BlackboardType::Object);
    graph->AddVariable("Storage", engine::BlackboardType::Object);
    // Without repeat, the status a run ends with stays readable however many frames follow. A
    // second run then has to be asked for, with Restart or by enabling the agent again.
    graph->SetRepeat(false);
    graph->SetRoot(std::move(root));
    auto* agent = worker.gameObject().AddComponent<BehaviourGraphAgent>();
    agent->SetGraph(graph.get());
    // Moving the unique_ptr leaves the graph at the same address, so the pointer just given to the
    // agent stays valid.
    graphs.push_back(std::move(graph));
    return *agent;
  }

  // The search writes "Spot" and the reservation reads it. Being a sequence, it fails as a whole
  // when the reservation fails, even though the search has already filled the variable.
  static Factory FindAndReserve() {
    return [] {
      auto find = GraphElement::Make<GetClosestAvailableGatheringSpotAction>();
      find->Agent = Var<GatheringService>("Self");
      find->GatheringSpot = Var<GatheringSpot>("Spot");
      auto reserve = GraphElement::Make<ReserveGatheringSpotAction>();
      reserve->GatheringService = Var<GatheringService>("Self");
      reserve->GatheringSpot = Var<GatheringSpot>("Spot");
      auto root = GraphElement::Make<engine::Sequence>();
      root->Add(std::move(find)).Add(std::move(reserve));
      return root;
    };
  }

  // Nothing in this graph fills "Storage", so the test must set it between Run and the first
  // frame.
  static Factory Deposit() {
    return [] {
      auto deposit = GraphElement::Make<DepositResourcesAction>();
      deposit->GatheringService = Var<GatheringService>("Self");
      deposit->ResourceStorage = Var<ResourceStorage>("Storage");
      return deposit;
    };
  }

  static GatheringSpot* Spot(BehaviourGraphAgent& agent) {
    return agent.blackboard().Get<engine::Ref<GatheringSpot>>("Spot").Get();
  }

  engine::LogCapture log;
  // Owns the graphs for the length of a test, since the agents are given plain pointers.
  std::vector<std::unique_ptr<engine::BehaviourGraph>> graphs;
};

TEST_F(GathererNodeTest, TwoWorkersPickingTheSameSpotInOneTickLeaveItToTheFirstReservation) {
  test::FakeNode& tree = Node("Tree", Vector3(0.0f), {Vector3(1.0f, 0.0f, 0.0f), Vector3(5.0f, 0.0f, 0.0f)});
  GatheringService& first = Worker("First", Vector3(0.0f));
  GatheringService& second = Worker("Second", Vector3(0.0f));
  BehaviourGraphAgent& a = Run(first, FindAndReserve());
  BehaviourGraphAgent& b = Run(second, FindAndReserve());
  // Both agents advance in the same frames, so the second search still sees the spot at distance 1
  // as free and prefers it to the one at distance 5. Only at the reservation does the second
  // worker find it taken; it does not go back to try the other spot.
  Frames(4);
  EXPECT_EQ(Spot(a), tree.spots[0]);
  EXPECT_EQ(Spot(b), tree.spots[0]) << "both searched before either reserved";
  EXPECT_EQ(a.status(), engine::Node::Status::Success);
  EXPECT_EQ(b.status(), engine::Node::Status::Failure);
  EXPECT_EQ(tree.spots[0]->AssignedGatherer(), &first);
  EXPECT_EQ(first.ReservedSpot(), tree.spots[0]);
  EXPECT_EQ(second.ReservedSpot(), nullptr);
}

TEST_F(GathererNodeTest, UnreservingAnotherWorkersSpotKeepsItsHolderButClearsTheVariable) {
  test::FakeNode& tree = Node("Tree", Vector3(0.0f), {Vector3(1.0f, 0.0f, 0.0f)});
  GatheringService& holder = Worker("Holder", Vector3(0.0f));
  GatheringService& other = Worker("Other", Vector3(0.0f));
  holder.Reserve(*tree.spots[0]);
  BehaviourGraphAgent& agent = Run(other, [] {
    auto unreserve = GraphElement::Make<UnreserveGatheringSpotAction>();
    unreserve->GatheringService = Var<GatheringService>("Self");
    unreserve->GatheringSpot = Var<GatheringSpot>("Spot");
    return unreserve;
  });
  // Set after Run because the variable is declared by the graph that Run attaches. Writing it by
  // hand replaces the search and points the worker at a spot it does not hold.
  agent.SetVariableValue("Spot", engine::Ref<GatheringSpot>(tree.spots[0]));
  Frames(3);
  EXPECT_EQ(agent.status(), engine::Node::Status::Success);
  EXPECT_EQ(tree.spots[0]->AssignedGatherer(), &holder);
  // Clearing the variable does not depend on having released anything: the node succeeds and
  // empties it although the reservation belongs to someone else.
  EXPECT_EQ(Spot(agent), nullptr);
}

TEST_F(GathererNodeTest, AWorkerWhoseStorageWentFallsBackToTheNearestActiveOne) {
  GatheringService& worker = Worker("Worker", Vector3(0.0f));
  ResourceStorage& assigned = Storage("Assigned", Vector3(9.0f, 0.0f, 0.0f));
  ResourceStorage& near = Storage("Near", Vector3(3.0f, 0.0f, 0.0f));
  // The assigned storage is deliberately the farthest, at 9 against 3 and 6, so the first run can
  // only choose it through the assignment. Once it is destroyed, the choice falls to distance and
  // 3 beats 6.
  Storage("Far", Vector3(6.0f, 0.0f, 0.0f));
  worker.AssignResourceStorage(&assigned);
  auto find = [] {
    auto action = GraphElement::Make<GetClosestResourceStorageAction>();
    action->GatheringService = Var<GatheringService>("Self");
    action->ResourceStorage = Var<ResourceStorage>("Storage");
    return action;
  };
  BehaviourGraphAgent& agent = Run(worker, find);
  Frames(3);
  EXPECT_EQ(agent.blackboard().Get<engine::Ref<ResourceStorage>>("Storage").Get(), &assigned) << "the assigned wins";
  world.Destroy(&assigned.gameObject());
  // The graph does not repeat, so without a restart the variable would keep the result of the
  // first search.
  agent.Restart();
  Frames(3);
  EXPECT_EQ(agent.status(), engine::Node::Status::Success);
  EXPECT_EQ(agent.blackboard().Get<engine::Ref<ResourceStorage>>("Storage").Get(), &near);
}

TEST_F(GathererNodeTest, ADepositEndedEarlyKeepsWhatItMovedAndADepositThatFailsFailsTheNode) {
  GatheringService& worker = Worker("Worker", Vector3(0.0f));
  ResourceStorage& shed = Storage("Shed", Vector3(1.0f, 0.0f, 0.0f));
  worker.AddToResourceWallet("wood", 6);
  BehaviourGraphAgent& agent = Run(worker, Deposit());
  agent.SetVariableValue("Storage", engine::Ref<ResourceStorage>(&shed));
  Frames(5);
  const int moved = shed.Wallet()->GetItemAmount("wood");
  // These two asserts make sure the deposit was caught midway. With 0 or all 6 units moved, the
  // checks after the agent is disabled would hold without proving that anything stopped.
  ASSERT_GT(moved, 0);
  ASSERT_LT(moved, 6);
  agent.SetEnabled(false);
  // Long enough for a deposit still running to show itself, as a unit moves every 0.2 s.
  Frames(10);
  EXPECT_EQ(shed.Wallet()->GetItemAmount("wood"), moved);
  // Moved and kept units must add up to the original 6, so the unit in progress is neither lost
  // nor counted twice.
  EXPECT_EQ(worker.Wallet()->GetItemAmount("wood"), 6 - moved);

  // A storage whose wallet throws on the first unit: the node fails and says why, instead of running on.
  shed.Wallet()->onItemAdded.Add(this, [](const std::string&, int) { throw std::runtime_error("storage is jammed"); });
  // Enabling the agent starts the deposit afresh with the units left on the worker. At least one
  // must remain, or the throwing handler would never be called.
  agent.SetEnabled(true);
  Frames(4);
  EXPECT_EQ(agent.status(), engine::Node::Status::Failure);
  ASSERT_EQ(log.Messages(engine::LogLevel::Exception).size(), 1u);
  EXPECT_NE(log.Messages(engine::LogLevel::Exception)[0].find("storage is jammed"), std::string::npos);
}

// Ended early, the action stops waiting; the cycle under way finishes, payout included.
TEST_F(GathererNodeTest, GatheringSucceedsAfterOneCycleAndACycleCutShortStillPays) {
  GatheringService& worker = Worker("Worker", Vector3(0.0f));
  // The node has no gathering spots: the action needs a resource within reach, not a reservation.
  test::FakeNode& tree = Node("Tree", Vector3(2.0f, 0.0f, 0.0f), {});
  Reach(worker, tree);
  BehaviourGraphAgent& agent = Run(worker, [] {
    auto gather = GraphElement::Make<GatherResourcesAction>();
    gather->GatheringService = Var<GatheringService>("Self");
    return gather;
  });
  Frames(13);
  EXPECT_EQ(agent.status(), engine::Node::Status::Success);
  EXPECT_EQ(tree.completed, 1);

  agent.Restart();
  // Three frames end before the payout, which falls at half time. The second completion therefore
  // has to come from the cycle running on after the agent was disabled.
  Frames(3);
  agent.SetEnabled(false);
  Frames(10);
  EXPECT_EQ(tree.completed, 2);
  EXPECT_FALSE(worker.IsGathering());
}

TEST_F(GathererNodeTest, TheConditionsReadReachAndAFullLoad) {
  GatheringService& worker = Worker("Worker", Vector3(0.0f));
  test::FakeNode& tree = Node("Tree", Vector3(2.0f, 0.0f, 0.0f), {});
  // The check passes when both conditions hold. The three answers below cover a full load without
  // reach, both together, and reach without a full load.
  auto check = [] {
    auto inRange = GraphElement::Make<HasResourcesInRangeCondition>();
    inRange->GatheringService = Var<GatheringService>("Self");
    auto full = GraphElement::Make<IsResourceWalletFullCondition>();
    full->Gatherer = Var<GatheringService>("Self");
    auto node = GraphElement::Make<engine::CheckCondition>();
    node->conditions().Add(std::move(inRange)).Add(std::move(full));
    return node;
  };
  BehaviourGraphAgent& agent = Run(worker, check);
  // Each answer needs its own run, because a finished graph does not look again when the wallet or
  // the reach changes.
  const auto answer = [&] {
    agent.Restart();
    Frames(2);
    return agent.status();
  };
  worker.AddToResourceWallet("wood", 10);
  EXPECT_EQ(answer(), engine::Node::Status::Failure) << "full, nothing in reach";
  Reach(worker, tree);
  EXPECT_EQ(answer(), engine::Node::Status::Success);
  // Takes the load from 10 to 9, one below the limit, so the fullness condition alone turns the
  // answer.
  worker.Wallet()->RemoveItem("wood", 1);
  EXPECT_EQ(answer(), engine::Node::Status::Failure) << "in reach, room for one more";
}

}  // namespace
}  // namespace game

namespace {

TEST(EnemyDetectedTestChannel, TheAgentAndTheEnemyReachAListenerInThatOrder) {
  engine::EngineWorld world;
  engine::GameObject* agent = world.CreateGameObject("Agent");
  engine::GameObject* enemy = world.CreateGameObject("Enemy");
  game::EnemyDetectedTest channel;
  game::EnemyDetectedTest::Message heard;
  // Registered before the send and copying the message out, so the values can be compared
  // afterwards. Agent and enemy are different objects, so a swapped order would fail both checks.
  channel.RegisterListener([&](const game::EnemyDetectedTest::Message& message) { heard = message; });
  channel.SendEventMessage(agent, enemy);
  EXPECT_EQ(heard[0].Get(), agent);
  EXPECT_EQ(heard[1].Get(), enemy);
}

}  // namespace
