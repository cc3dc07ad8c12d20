/*
 * Runs the navigate node through whole world frames, with a real agent walking from x = -6 towards
 * a target at x = 6. Setup bakes the floor, builds a one-node graph and binds its target variable
 * on the worker; the tests then step the world and read the graph's status beside the agent's path
 * and velocity. One walk runs to its end, the other is cut off by a restart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/behaviour/BehaviourGraph.h"
#include "engine/behaviour/BehaviourGraphAgent.h"
#include "engine/behaviour/NavigateToTargetAction.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine::test {
namespace {

// The navigate node on a real navigation mesh: a flat 20 x 20 floor.
class NavigateWithNavMeshTest : public ::testing::Test {
 protected:
  engine::EngineWorld world;
  BehaviourGraph graph;
  GameObject* target = nullptr;
  NavMeshAgent* nav = nullptr;
  BehaviourGraphAgent* agent = nullptr;

  void SetUp() override {
    const std::vector<Vector3> floor = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Two triangles share the diagonal from corner 0 to corner 2, both wound so that their normals
    // point up.
    const std::vector<int> triangles = {0, 2, 1, 0, 3, 2};
    // A fatal failure here also keeps the test body from running on a world without a floor.
    ASSERT_TRUE(world.Subsystem<NavMesh>().Bake(floor, triangles));
    target = world.CreateGameObject("Target");
    target->transform().SetPosition({6, 0, 0});

    graph.SetRepeat(false);
    graph.AddVariable("Target", BlackboardType::Object);
    graph.SetRoot([] {
      auto navigate = GraphElement::Make<NavigateToTargetAction>();
      // The node holds a link by name; the object itself is set on the agent below, once the graph
      // is assigned.
      navigate->Target = BlackboardVariable<Ref<GameObject>>::Linked("Target");
      navigate->stoppingDistance = 0.5f;
      return navigate;
    });
    GameObject* worker = world.CreateGameObject("Worker");
    worker->transform().SetPosition({-6, 0, 0});
    nav = worker->AddComponent<NavMeshAgent>();
    agent = worker->AddComponent<BehaviourGraphAgent>();
    agent->SetGraph(&graph);
    agent->SetVariableValue("Target", Ref<GameObject>(target));
  }

  float FlatDistance() const {
    const Vector3 d = target->transform().position() - nav->transform().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  }
};

TEST_F(NavigateWithNavMeshTest, WalksTheAgentToTheTargetAndStops) {
  ASSERT_TRUE(nav->isOnNavMesh());
  int frames = 0;
  // The cap of 1000 frames is 20 seconds of walking, so an agent that gets stuck fails the test
  // instead of hanging it.
  while (agent->status() != Node::Status::Success && frames < 1000) {
    world.Step(0.02f);
    ++frames;
  }
  EXPECT_EQ(agent->status(), Node::Status::Success);
  EXPECT_LE(FlatDistance(), 0.5f + 1e-3f);
  EXPECT_FALSE(nav->hasPath());
  EXPECT_FLOAT_EQ(nav->stoppingDistance(), 0.0f);  // the agent's own, given back
}

TEST_F(NavigateWithNavMeshTest, RestartStopsTheAgentWhereItIs) {
  // One second of walking, which leaves the agent under way with a path still to follow.
  world.StepFrames(50, 0.02f);
  ASSERT_TRUE(nav->hasPath());
  const float before = FlatDistance();
  ASSERT_GT(before, 1.0f);

  agent->Restart();
  agent->SetEnabled(false);  // as a stunned worker: restarted and held
  EXPECT_FALSE(nav->hasPath());
  // Two seconds, while braking takes 3.5 / 8 = 0.44 s and 3.5 * 3.5 / 16 = 0.77 units.
  world.StepFrames(100, 0.02f);
  // It brakes (3.5 units/s at 8 units/s^2 takes under a unit) and stands; it does not walk on.
  EXPECT_LT(before - FlatDistance(), 1.0f);
  EXPECT_LT(glm::length(nav->velocity()), 1e-3f);
  EXPECT_EQ(agent->status(), Node::Status::Uninitialized);
}

}  // namespace
}  // namespace engine::test
