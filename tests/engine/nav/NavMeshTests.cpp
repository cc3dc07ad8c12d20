/*
 * Bakes a navigation mesh from box colliders and checks sampling, path finding and agent movement
 * on it. The fixture builds the same scene for each test but does not bake it, so a test can set
 * up agents or settings first. Queries go straight to the NavMesh subsystem, while agents advance
 * only when the world is stepped, at 0.02 seconds a frame. Horizontal position and height are
 * checked apart, because the mesh height is held to a looser tolerance than x and z.
 */
#include "engine/EngineModule.h"
#include "engine/nav/NavMesh.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::NavMeshAgent;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

// Distance in the ground plane. Height is left out so that a small gap between the mesh and the
// floor does not count.
float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector3(a.x - b.x, 0.0f, a.z - b.z)); }

// A 20 x 20 floor (top at y = 0) split by a wall along z from -6 to 6 at x = 0, and a separate 6 x 6 island at x = 30.
class NavMeshTest : public ::testing::Test {
 protected:
  engine::EngineWorld world;
  // Bound while the fixture is constructed, so world has to stay declared above it.
  engine::NavMesh& nav = world.Subsystem<engine::NavMesh>();
  const Vector3 west{-5.0f, 0.0f, 0.0f};
  const Vector3 east{5.0f, 0.0f, 0.0f};
  const Vector3 island{30.0f, 0.0f, 0.0f};

  // The wall covers x from -0.5 to 0.5 and stops at z = 6 and -6, while the floor runs on to 10
  // and -10. That leaves a way round at both ends.
  void SetUp() override {
    Box("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
    Box("Wall", Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 12.0f));
    Box("Island", Vector3(30.0f, -0.5f, 0.0f), Vector3(6.0f, 1.0f, 6.0f));
  }
  engine::GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
  }
  // The position is set before the component is added because the agent joins the mesh at that
  // moment: tests check isOnNavMesh() without stepping the world first.
  NavMeshAgent* Agent(const Vector3& position) {
    engine::GameObject* go = world.CreateGameObject("Agent");
    go->transform().SetPosition(position);
    return go->AddComponent<NavMeshAgent>();
  }
};

TEST_F(NavMeshTest, BakesTheWalkableFloorButNotTheWall) {
  ASSERT_TRUE(nav.Bake());
  EXPECT_GT(nav.polygonCount(), 0);
  engine::NavMeshHit hit;
  ASSERT_TRUE(nav.SamplePosition(west + Vector3(0.0f, 0.5f, 0.0f), hit, 1.0f));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
  EXPECT_NEAR(Flat(hit.position, west), 0.0f, 1e-3f);
  // The wall and a margin of the agent's radius around it are off the mesh.
  EXPECT_FALSE(nav.SamplePosition(Vector3(0.0f, 0.0f, 0.0f), hit, 0.5f));
  // The mesh should start about 1 m from the wall's centre line, half the wall's thickness plus a
  // 0.5 agent radius. A search of 0.5 therefore finds nothing and one of 2 succeeds; 0.9 leaves
  // some room for the precision of the bake.
  ASSERT_TRUE(nav.SamplePosition(Vector3(0.0f, 0.0f, 0.0f), hit, 2.0f));
  EXPECT_GE(std::abs(hit.position.x), 0.9f);
}

TEST_F(NavMeshTest, NothingWalkableMeansNoMesh) {
  engine::NavMeshBuildSettings settings;
  settings.layerMask = engine::LayerMask::Bit(5);  // no collider on it
  engine::LogCapture capture;
  EXPECT_FALSE(nav.Bake(settings));
  EXPECT_FALSE(nav.isBaked());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "NavMesh bake failed: no geometry"));
}

TEST_F(NavMeshTest, CalculatePathGoesAroundTheWall) {
  ASSERT_TRUE(nav.Bake());
  NavMeshPath path;
  ASSERT_TRUE(nav.CalculatePath(west, east, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  // A straight path would have two corners, its start and end; the detour needs at least one
  // between them.
  ASSERT_GE(path.corners().size(), 3u);
  EXPECT_NEAR(Flat(path.corners().front(), west), 0.0f, 1e-3f);
  EXPECT_NEAR(Flat(path.corners().back(), east), 0.0f, 1e-3f);
  bool passesAnEnd = false;
  for (const Vector3& corner : path.corners()) passesAnEnd = passesAnEnd || std::abs(corner.z) > 6.0f;
  EXPECT_TRUE(passesAnEnd);
  // From (-5, 0) past the wall's end at (0, 6) to (5, 0) is 2 * sqrt(61), about 15.6. With the
  // slack the bound is 15.1, well above the 10 of a straight line through the wall.
  EXPECT_GT(path.length(), 2.0f * std::sqrt(25.0f + 36.0f) - 0.5f);
}

// The floor ends at x = 10 and the island begins at x = 27. A failed search must leave the path
// invalid and empty, not holding a partial route.
TEST_F(NavMeshTest, CalculatePathToAnUnreachableIslandIsInvalid) {
  ASSERT_TRUE(nav.Bake());
  NavMeshPath path;
  EXPECT_FALSE(nav.CalculatePath(west, island, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners().empty());
  // Off the mesh altogether: invalid as well.
  EXPECT_FALSE(nav.CalculatePath(west, Vector3(0.0f, 0.0f, 60.0f), path));
  // The island is a mesh of its own.
  EXPECT_TRUE(nav.CalculatePath(island + Vector3(-1, 0, -1), island + Vector3(1, 0, 1), path));
}

TEST_F(NavMeshTest, AgentWalksAroundTheWallAndStopsWithinItsStoppingDistance) {
  ASSERT_TRUE(nav.Bake());
  NavMeshAgent* agent = Agent(west);
  ASSERT_TRUE(agent->isOnNavMesh());
  agent->SetStoppingDistance(1.0f);
  ASSERT_TRUE(agent->SetDestination(east));

  NavMeshPath planned;
  ASSERT_TRUE(agent->CalculatePath(east, planned));
  EXPECT_EQ(planned.status(), NavMeshPathStatus::PathComplete);

  bool crossedTheWall = false;
  // 500 frames are 10 seconds, enough to walk round the wall and come to rest. The position is
  // tested after each frame because the end point alone would not reveal a shortcut through the
  // wall.
  for (int frame = 0; frame < 500; ++frame) {
    world.Step(0.02f);
    const Vector3 p = agent->transform().position();
    if (std::abs(p.x) < 0.9f && std::abs(p.z) < 6.0f) crossedTheWall = true;
  }
  EXPECT_FALSE(crossedTheWall);
  const Vector3 end = agent->transform().position();
  // Together the two bounds accept a stop between 0.7 and 1.001 from the target: inside the
  // stopping distance, but not far inside it.
  EXPECT_LE(Flat(end, east), 1.0f + 1e-3f);
  EXPECT_GT(Flat(end, east), 0.7f) << "stops at the distance, not on the target";
  EXPECT_NEAR(end.y, 0.0f, 0.2f);
  // Arriving does not clear the path, so hasPath() cannot be used to tell that the agent is done.
  EXPECT_TRUE(agent->hasPath());
  EXPECT_LE(agent->remainingDistance(), 1.0f + 1e-3f);
  EXPECT_LT(glm::length(agent->velocity()), 1e-3f);
  // Facing the way it walked in: roughly towards the target.
  EXPECT_GT(glm::dot(agent->transform().forward(), glm::normalize(east - end)), 0.5f);
}

TEST_F(NavMeshTest, ResetPathAndIsStoppedHoldTheAgent) {
  ASSERT_TRUE(nav.Bake());
  NavMeshAgent* agent = Agent(west);
  ASSERT_TRUE(agent->SetDestination(west + Vector3(0.0f, 0.0f, 6.0f)));
  // Half a second of walking: the agent is under way, with more than 1 m of the 6 m left.
  world.StepFrames(25, 0.02f);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_GT(agent->remainingDistance(), 1.0f);

  agent->SetIsStopped(true);
  // These 50 frames give the agent time to come to a standstill before its position is recorded;
  // only the 10 that follow measure whether it holds.
  world.StepFrames(50, 0.02f);
  const Vector3 held = agent->transform().position();
  world.StepFrames(10, 0.02f);
  EXPECT_LT(Flat(agent->transform().position(), held), 1e-3f);
  EXPECT_TRUE(agent->hasPath()) << "stopping keeps the path";

  // The stop is lifted first, so the missing path afterwards is due to ResetPath() alone.
  agent->SetIsStopped(false);
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavMeshTest, WarpPutsTheAgentOnTheMesh) {
  ASSERT_TRUE(nav.Bake());
  // Far outside both floor and island, so the agent starts without a mesh under it and
  // SetDestination() must fail with exactly one error.
  NavMeshAgent* agent = Agent(Vector3(100.0f, 0.0f, 100.0f));
  EXPECT_FALSE(agent->isOnNavMesh());
  engine::LogCapture capture;
  EXPECT_FALSE(agent->SetDestination(east));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);

  // A warp to a point with no mesh nearby fails and leaves the agent unplaced. The next one starts
  // 0.5 above the floor and must be brought down to it.
  EXPECT_FALSE(agent->Warp(Vector3(100.0f, 0.0f, -100.0f)));
  EXPECT_FALSE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->Warp(Vector3(3.0f, 0.5f, 4.0f)));
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(Flat(agent->transform().position(), Vector3(3.0f, 0.0f, 4.0f)), 0.0f, 1e-3f);
  EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.2f);
  EXPECT_TRUE(agent->SetDestination(east));
}

TEST_F(NavMeshTest, MovingTheTransformRelocatesTheAgent) {
  ASSERT_TRUE(nav.Bake());
  NavMeshAgent* agent = Agent(west);
  ASSERT_TRUE(agent->SetDestination(west + Vector3(0.0f, 0.0f, -8.0f)));
  world.StepFrames(5, 0.02f);
  // This jumps across the wall to x = 6 while the agent is walking on the west side. Two frames
  // are too short to walk far, so an x above 5 shows that the new position was taken over.
  agent->transform().SetPosition(Vector3(6.0f, 0.0f, 6.0f));
  world.StepFrames(2, 0.02f);
  EXPECT_GT(agent->transform().position().x, 5.0f) << "not pulled back to where it was";
  // Either state will do, since the route from the new place may still be in the making.
  EXPECT_TRUE(agent->hasPath() || agent->pathPending()) << "still heading for its destination";
}

TEST_F(NavMeshTest, AnAgentEnabledBeforeTheBakeJoinsAfterIt) {
  NavMeshAgent* agent = Agent(west);
  EXPECT_FALSE(agent->isOnNavMesh());
  // Adding the surface does not bake by itself. The mesh appears during the first step, and the
  // waiting agent must have joined it by the end of that same step.
  auto* surface = world.CreateGameObject("Navigation")->AddComponent<engine::NavMeshSurface>();
  EXPECT_FALSE(nav.isBaked());
  world.Step(0.02f);  // Start bakes
  EXPECT_TRUE(nav.isBaked());
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(surface->settings().agent.radius, 0.5f);
}

}  // namespace
