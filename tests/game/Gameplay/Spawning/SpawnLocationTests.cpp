/*
 * Checks how spawn locations are chosen, how they follow their enemies and how their portals
 * animate, plus the points a placement strategy yields. Most tests build a SpawningLevel, add
 * portals with gates, and call Start only where managers must be awake; time then moves only
 * through Frames, so animation results depend on the exact frame counts. The location list and
 * each portal keep their own turn counters, which carry over between calls.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "game/Gameplay/Spawning/RandomCirclePlacementStrategy.h"
#include "tests/game/Gameplay/Spawning/SpawningTestSupport.h"

namespace game {
namespace {

using test::Gate;
using test::SpawningLevel;

class SpawnLocationTest : public testing::Test {
 protected:
  // Gives the portal a gate of its own, so one location can be blocked without affecting the
  // others. They all stand at the origin, since these tests don't depend on position.
  SpawnLocation& Portal(const std::string& name, bool gateActive = true) {
    return level.MakePortal(name, {0, 0, 0}, &level.MakeGate(name + " gate", gateActive));
  }
  SpawningLevel level;
};

TEST_F(SpawnLocationTest, SpawnPointsAreUsedInTurn) {
  SpawnLocation& portal = level.MakePortal("Portal", {10, 0, 0}, &level.MakeGate("Gate"));
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) xs.push_back(portal.GetSpawnPosition().x);
  // The portal at x = 10 has three points at offsets -1.5, 0 and 1.5; the fourth call wraps to the
  // first.
  EXPECT_EQ(xs, (std::vector<float>{8.5f, 10.0f, 11.5f, 8.5f}));
}

TEST_F(SpawnLocationTest, LocationsAreTakenInTurnSkippingThoseWhoseGateIsSwitchedOff) {
  SpawnLocation& a = Portal("A");
  Portal("B", false);
  SpawnLocation& c = Portal("C");
  std::vector<SpawnLocation*> taken;
  for (int i = 0; i < 3; ++i) taken.push_back(level.spawnLocations->GetNextSpawnLocation());
  EXPECT_EQ(taken, (std::vector<SpawnLocation*>{&a, &c, &a}));
}

TEST_F(SpawnLocationTest, WithEveryGateSwitchedOffNoneIsFoundAndTheCounterMovesOne) {
  Portal("A", false);
  Portal("B", false);
  Portal("C", false);
  const int start = level.spawnLocations->InternalCounter();
  EXPECT_EQ(level.spawnLocations->GetNextSpawnLocation(), nullptr);
  // With three locations, the search ends four steps on, and (start + 4) % 3 equals (start + 1) %
  // 3.
  EXPECT_EQ(level.spawnLocations->InternalCounter(), (start + 1) % 3) << "the first location was tried twice";
}

TEST_F(SpawnLocationTest, AGateThatDiedLetsItsLocationSpawnAgain) {
  SpawnLocation& portal = Portal("A");
  Gate& gate = *dynamic_cast<Gate*>(portal.GetMainTarget());
  gate.gameObject().SetActive(false);
  EXPECT_FALSE(portal.CanSpawn());
  // The gate object stays inactive, so only its death can unblock the location: a living gate that
  // is switched off blocks spawning, a dead one does not.
  gate.GetBaseHealthController()->Die();
  EXPECT_TRUE(portal.CanSpawn());
}

TEST_F(SpawnLocationTest, AnEnemyIsFollowedOnceUntilItDies) {
  SpawnLocation& portal = Portal("A");
  // The managers, the pool among them, stay inactive until Start, so it comes before the first
  // Get.
  level.Start(nullptr);
  auto& prefab = level.database.Load<engine::Template>("templates/enemy_ranged");
  auto* enemy =
      level.poolManager->Get(engine::TemplateRef<EnemyController>(&prefab), {0, 0, 0}, engine::Quat::identity());
  enemy->Initialize(&portal);
  portal.RegisterSpawnedEnemy(enemy);
  portal.RegisterSpawnedEnemy(enemy);
  EXPECT_EQ(portal.GetSpawnedEnemies(), (std::vector<EnemyController*>{enemy}));
  level.Kill(enemy);
  EXPECT_TRUE(portal.GetSpawnedEnemies().empty());
  // The location must drop its death subscription too, or an enemy object used again would still
  // report to it.
  EXPECT_EQ(enemy->onDeathEvent.Count(), 0);
}

struct BrokenLocationCase {
  const char* name;
  bool withSpawnPoints;
  bool withMainTarget;
  const char* error;
};
// GoogleTest finds this overload by argument type and prints the case name instead of raw bytes.
void PrintTo(const BrokenLocationCase& c, std::ostream* os) { *os << c.name; }

class BrokenLocationTest : public testing::TestWithParam<BrokenLocationCase> {};

TEST_P(BrokenLocationTest, IsReportedAtLevelStartAndNeverChosen) {
  SpawningLevel level;
  engine::LogCapture log;
  SpawnLocation& broken = level.MakePortal("Broken", {0, 0, 0}, &level.MakeGate("Gate"));
  // The fields are broken before Start, because the check under test runs as the level starts.
  if (!GetParam().withSpawnPoints) broken.spawnLocationList.clear();
  if (!GetParam().withMainTarget) broken.mainTarget = nullptr;
  SpawnLocation& sound = level.MakePortal("Sound", {5, 0, 0}, &level.MakeGate("Other gate"));
  level.Start(nullptr);
  level.Frames(1);
  // Comparing the whole list also proves that the error is logged once and that the sound location
  // logs none.
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), (std::vector<std::string>{GetParam().error}));
  EXPECT_FALSE(broken.CanSpawn());
  // Three calls over two locations make the turn pass the broken one, which must be skipped
  // without using up a result.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(level.spawnLocations->GetNextSpawnLocation(), &sound);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLocationTest,
    testing::Values(
        BrokenLocationCase{"NoSpawnPoints", false, true, "Spawn location Broken has no spawn points: it cannot spawn"},
        BrokenLocationCase{"NoMainTarget", true, false, "Spawn location Broken has no main target: it cannot spawn"}),
    [](const testing::TestParamInfo<BrokenLocationCase>& info) { return std::string(info.param.name); });

TEST_F(SpawnLocationTest, AShowAskedEveryFrameGrowsThePortalOnce) {
  SpawnLocation& portal = Portal("A");
  level.Start(nullptr);
  PortalAnimator& animator = *portal.GetPortalAnimator();
  engine::GameObject& visuals = *portal.portalVisuals;
  EXPECT_FALSE(visuals.activeSelf()) << "portals start hidden";
  // Eight frames of 0.125 s add up to exactly 1 s in binary floating point, so the portal reaches
  // full scale on the last one. Asking again each frame must not restart the growth.
  for (int frame = 0; frame < 8; ++frame) {
    portal.ShowPortal(true, true);
    EXPECT_TRUE(visuals.activeSelf());
    EXPECT_FALSE(animator.IsVisible());
    level.Frames(1, 0.125f);
  }
  EXPECT_EQ(visuals.transform().localScale(), engine::Vector3(3, 4, 1)) << "the 1 s duration has passed";
  portal.ShowPortal(true, true);
  level.Frames(1, 0.125f);
  EXPECT_TRUE(animator.IsVisible()) << "at the end of the frame after";
  EXPECT_FALSE(animator.IsAnimating());
}

TEST_F(SpawnLocationTest, AHideAskedWhileShowingWaitsThenShrinksAfterItsDelay) {
  SpawnLocation& portal = Portal("A");
  level.Start(nullptr);
  PortalAnimator& animator = *portal.GetPortalAnimator();
  engine::GameObject& visuals = *portal.portalVisuals;
  portal.ShowPortal(true, true);
  level.Frames(3, 0.1f);
  // Asked 0.3 s into the 1 s show, this hide is dropped rather than queued, so it has to be asked
  // again once the show is over.
  portal.ShowPortal(false, true);
  EXPECT_TRUE(animator.IsAnimating());
  level.Frames(10, 0.1f);
  ASSERT_TRUE(animator.IsVisible()) << "the show finished; the early hide was ignored";
  ASSERT_FALSE(animator.IsAnimating());
  portal.ShowPortal(false, true);
  // Nine frames make 0.9 s, just short of the delay; the twelve after them bring the total to 2.1
  // s, enough for the delay and the shrink.
  level.Frames(9, 0.1f);
  EXPECT_EQ(visuals.transform().localScale(), engine::Vector3(3, 4, 1)) << "still within the 1 s hide delay";
  level.Frames(12, 0.1f);
  EXPECT_FALSE(animator.IsVisible());
  EXPECT_FALSE(visuals.activeSelf());
  EXPECT_EQ(visuals.transform().localScale(), engine::Vector3(0.0f));
}

TEST_F(SpawnLocationTest, ADestroyedLocationEndsItsAnimationQuietly) {
  engine::LogCapture log;
  SpawnLocation& portal = Portal("A");
  level.Start(nullptr);
  portal.ShowPortal(true, true);
  level.Frames(2, 0.1f);
  // Destroyed 0.2 s into the show; the frames that follow would expose an animation still reaching
  // for the portal.
  level.world.Destroy(&portal.gameObject());
  level.Frames(3, 0.1f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(PlacementStrategyTest, RandomCirclePointsLieOnTheDiscAndFollowTheSeed) {
  RandomCirclePlacementStrategy circle;
  circle.radius = 4.0f;
  engine::Random first(7), second(7);
  for (int i = 0; i < 50; ++i) {
    const engine::Vector3 p = circle.GetPosition({1, 2, 3}, first);
    // Equal seeds give equal points only while both generators are advanced by the same number of
    // draws per call.
    EXPECT_EQ(p, circle.GetPosition({1, 2, 3}, second));
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    // The disc lies in the xz plane around (1, 3), and the small tolerance absorbs float rounding
    // at the rim.
    EXPECT_LE(glm::length(engine::Vector2(p.x - 1, p.z - 3)), 4.0f + 1e-5f);
  }
  // The base strategy returns the centre unchanged.
  EXPECT_EQ(PlacementStrategy().GetPosition({1, 2, 3}, first), engine::Vector3(1, 2, 3));
}

}  // namespace
}  // namespace game
