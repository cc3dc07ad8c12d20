/*
 * Checks which enemies a trigger zone counts, and how a group of zones merges those counts. The
 * fixture places box triggers, kinematic enemies and a group over some zones in a combat world.
 * Tests then move, kill or deactivate an enemy and read the detectors again. Moves need stepped
 * frames before the detectors are read, while a death or a deactivation has to show at once.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Gameplay/EnemyDetector.h"
#include "game/Gameplay/MultiZoneEnemyDetector.h"
#include "tests/game/Characters/CombatTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

class EnemyDetectorTest : public testing::Test {
 protected:
  // The box is 4 units wide and centred on the object, so a zone reaches 2 units from "at" along
  // each axis.
  EnemyDetector& Zone(const std::string& name, const Vector3& at, engine::Transform* parent = nullptr) {
    engine::GameObject* zone = w.world.CreateGameObject(name);
    if (parent != nullptr) zone->transform().SetParent(parent);
    zone->transform().SetPosition(at);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize({4, 4, 4});
    box->SetIsTrigger(true);
    return *zone->AddComponent<EnemyDetector>();
  }

  // The object is inactive while the list is filled, so the group becomes active with its zones
  // already known.
  MultiZoneEnemyDetector& Grounds(std::vector<EnemyDetector*> zones) {
    engine::GameObject* object = w.world.CreateGameObject("Grounds");
    object->SetActive(false);
    auto* grounds = object->AddComponent<MultiZoneEnemyDetector>();
    for (EnemyDetector* zone : zones) grounds->detectors.emplace_back(zone);
    object->SetActive(true);
    return *grounds;
  }

  // The body is kinematic, so gravity and contacts do not shift the enemy from where a test puts
  // it.
  EnemyController& Enemy(const Vector3& at) {
    return w.Spawn<EnemyController>("Enemy", w.Kind(CharacterType::Enemy, 10.0f), at, [](engine::GameObject& go) {
      go.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    });
  }

  void MoveTo(EnemyController& enemy, const Vector3& at) {
    enemy.transform().SetPosition(at);
    w.world.StepFrames(2, 0.02f);
  }

  test::CombatWorld w;
};

TEST_F(EnemyDetectorTest, AnEnemyInTwoZonesCountsOnceAndLeavesWithTheLastZone) {
  // West covers x from -3.5 to 0.5 and East from -0.5 to 3.5. They overlap around 0, where the
  // enemy starts, so both count it while the group reports 1 and not 2.
  EnemyDetector& west = Zone("West", {-1.5f, 0, 0});
  EnemyDetector& east = Zone("East", {1.5f, 0, 0});
  MultiZoneEnemyDetector& grounds = Grounds({&west, &east});
  EnemyController& enemy = Enemy({0, 0, 0});
  w.world.StepFrames(2, 0.02f);
  EXPECT_EQ(west.EnemyCount(), 1);
  EXPECT_EQ(east.EnemyCount(), 1);
  EXPECT_EQ(grounds.EnemyCount(), 1);

  // At x = 4 the enemy's centre is 0.5 past East's edge, so it is still inside by the reach of its
  // own collider. West's edge is 3.5 away, which is out of reach, and x = 10 is clear of both.
  MoveTo(enemy, {4, 0, 0});
  EXPECT_FALSE(west.ContainsEnemy(enemy.gameObject()));
  EXPECT_TRUE(grounds.IsInZone(enemy.gameObject()));
  MoveTo(enemy, {10, 0, 0});
  EXPECT_FALSE(grounds.IsInZone(enemy.gameObject()));
  EXPECT_FALSE(grounds.HasEnemies());
}

TEST_F(EnemyDetectorTest, ADeathInsideLeavesEveryDetector) {
  EnemyDetector& zone = Zone("Zone", {0, 0, 0});
  MultiZoneEnemyDetector& grounds = Grounds({&zone});
  std::vector<std::string> heard;
  zone.OnEnemyEntered.Add(this, [&](engine::GameObject&, EnemyDetector&) { heard.push_back("entered"); });
  zone.OnEnemyExited.Add(this, [&](engine::GameObject&, EnemyDetector&) { heard.push_back("exited"); });
  EnemyController& enemy = Enemy({0, 0, 0});
  w.world.StepFrames(2, 0.02f);
  ASSERT_TRUE(grounds.IsInZone(enemy.gameObject()));
  // No frame is stepped after the death, so the zone and the group both have to drop the enemy
  // within this call.
  enemy.GetBaseHealthController()->Die();
  EXPECT_FALSE(zone.HasEnemies());
  EXPECT_FALSE(grounds.HasEnemies());
  // A lower bound, not an exact count, because a later exit from the engine may be heard too. What
  // matters is that the second entry is the exit.
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[1], "exited") << "at the death, before any exit the engine sends for the body";
}

// The engine sends the exit when a collider is deactivated, so an enemy returned to its pool leaves.
TEST_F(EnemyDetectorTest, AnEnemyPutAwayWithoutDyingLeavesTheDetectorAsTheEngineSendsItsExit) {
  EnemyDetector& zone = Zone("Zone", {0, 0, 0});
  EnemyController& enemy = Enemy({0, 0, 0});
  w.world.StepFrames(2, 0.02f);
  ASSERT_TRUE(zone.ContainsEnemy(enemy.gameObject()));
  enemy.gameObject().SetActive(false);
  EXPECT_FALSE(zone.HasEnemies());
}

TEST_F(EnemyDetectorTest, OnlyObjectsTaggedEnemyAreFollowed) {
  EnemyDetector& zone = Zone("Zone", {0, 0, 0});
  // Same place and same kinematic body as an enemy in the other tests, so a missing body or
  // overlap cannot explain the empty zone.
  w.Spawn<PlayerController>("Player", w.Kind(CharacterType::Player, 10.0f), {0, 0, 0},
                            [](engine::GameObject& go) { go.AddComponent<engine::Rigidbody>()->SetIsKinematic(true); });
  w.world.StepFrames(2, 0.02f);
  EXPECT_FALSE(zone.HasEnemies());
}

TEST_F(EnemyDetectorTest, PopulatingKeepsTheNamedActiveChildrenLastFirst) {
  engine::GameObject* stronghold = w.world.CreateGameObject("Base");
  auto* grounds = stronghold->AddComponent<MultiZoneEnemyDetector>();
  EnemyDetector& north = Zone("StrongholdNorth", {0, 0, 20}, &stronghold->transform());
  Zone("Yard", {0, 0, 30}, &stronghold->transform());
  EnemyDetector& south = Zone("STRONGHOLD south", {0, 0, 40}, &stronghold->transform());
  Zone("Stronghold hidden", {0, 0, 50}, &stronghold->transform()).gameObject().SetActive(false);
  // The name match ignores case, since both StrongholdNorth and STRONGHOLD south are kept. Yard
  // fails on its name and the hidden zone on being inactive. The result runs from the last child
  // to the first.
  grounds->PopulateEnemyDetectors();
  ASSERT_EQ(grounds->detectors.size(), 2u);
  EXPECT_EQ(grounds->detectors[0].Get(), &south);
  EXPECT_EQ(grounds->detectors[1].Get(), &north);

  grounds->populateContainingName = "";
  // Populating replaces the list: it ends with North, Yard and South, three entries, and not with
  // those added to the earlier two. The inactive zone stays out.
  grounds->PopulateEnemyDetectors();
  EXPECT_EQ(grounds->detectors.size(), 3u) << "every active child detector";
}

}  // namespace
}  // namespace game
