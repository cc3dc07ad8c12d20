/*
 * Checks how structures are healed, either by an automatic zone after a quiet time or by a player
 * standing in a manual zone. The fixture builds structures, trigger zones, enemy detectors and a
 * player from code, then steps frames and reads health and flags. For the player, the zone reports
 * entry and exit to the repair controller, which asks the action arbiter for permission and blocks
 * attacking while it works. Enemies, a higher action, a destroyed structure or a disabled zone
 * must each stop or hold the healing. The last test adds gathering, to see which tool is shown
 * when activities overlap.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/Characters/ActionPriorityConfig.h"
#include "game/Characters/ActionPriorityController.h"
#include "game/Characters/PlayerAttackController.h"
#include "game/Gameplay/EnemyDetector.h"
#include "game/Gameplay/Gathering/GatheringController.h"
#include "game/Gameplay/Gathering/IGatherable.h"
#include "game/Gameplay/MultiZoneEnemyDetector.h"
#include "game/Gameplay/RepairController.h"
#include "game/Gameplay/RepairZone.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/Gameplay/ToolController.h"
#include "game/Stats/GathererStats.h"
#include "tests/game/Characters/CombatTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

// A node that always has something to give and pays nothing.
class EndlessNode : public engine::Component, public IGatherable {
 public:
  std::vector<GatheringSpot*> GatheringSpots() const override { return {}; }
  void OnGatheringComplete(IGatherer&) override {}
  void UpdateGatheringProgress(float) override {}
  // With gathering always possible, only the player's leaving the range ends it, so the node never
  // runs dry during a test.
  bool CanGather() const override { return true; }
  void AddGatherer(IGatherer&) override {}
  void RemoveGatherer(IGatherer&) override {}
  engine::Event<>& OnChargeGained() override { return chargeGained; }
  Vector3 GetPosition() const override { return transform().position(); }
  template <class V>
  void Reflect(V&) {}
  engine::Event<> chargeGained;
};

// Frames of 1/16 s: a 0.1 s repair tick heals every second frame, with 0.125 s of repair at once.
constexpr float kFrame = 0.0625f;

// Structures, repair zones, a stronghold's grounds and a repairing player made in code.
class RepairTest : public testing::Test {
 protected:
  RepairTest() {
    structureStats = &w.Kind(CharacterType::Structure, 100.0f);
    playerStats = &w.Kind(CharacterType::Player, 100.0f);
    playerStats->repairAmountPerSecond = 10.0f;
    order = &w.assets.Make<ActionPriorityConfig>();
  }

  // Rounds to the nearest whole frame: 1 s is 16 frames and 2 s less one frame is 31. Anything
  // shorter than half a frame steps nothing.
  void Step(float seconds) { w.world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  BaseHealthController& Structure(const std::string& name, float damage) {
    engine::GameObject* go = w.world.CreateGameObject(name);
    // Far from the zones and detectors on purpose of the layout: a zone heals whatever its target
    // points at, wherever that stands.
    go->transform().SetPosition({0, 0, -30});
    auto* health = go->AddComponent<BaseHealthController>();
    // A structure at zero health must stay in the world as an object, or there would be nothing
    // left for a repair to respawn.
    health->destroyOnDeath = false;
    // Health comes from the stats here, so damage can only follow, and a test that wants another
    // maximum must change the stats before calling this.
    health->Initialize(w.Stats(*structureStats), nullptr);
    if (damage > 0.0f) health->TakeDamage(damage);
    return *health;
  }

  engine::GameObject& Box(const std::string& name, const Vector3& at, const Vector3& size) {
    engine::GameObject* go = w.world.CreateGameObject(name);
    // Handed back inactive, so that the caller can add components and fill in their fields first.
    // The caller has to activate it.
    go->SetActive(false);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return *go;
  }

  EnemyDetector& Detector(const std::string& name, const Vector3& at) {
    engine::GameObject& go = Box(name, at, {6, 4, 6});
    auto* detector = go.AddComponent<EnemyDetector>();
    go.SetActive(true);
    return *detector;
  }

  // Without a detector of its own the zone gets a new one at the same place. That box reaches 3
  // units to each side and the zone's 2, so an enemy is noticed before it stands in the zone.
  RepairZone& Zone(BaseHealthController& target, RepairZoneType type, const Vector3& at = {0, 0, 0},
                   EnemyDetector* detector = nullptr) {
    engine::GameObject& go = Box("Zone", at, {4, 4, 4});
    auto* zone = go.AddComponent<RepairZone>();
    zone->target = &target;
    zone->enemyDetector = detector != nullptr ? detector : &Detector("Near", at);
    zone->zoneType = type;
    go.SetActive(true);
    return *zone;
  }

  // The stronghold's grounds, around (20, 0, 0), as the player's repairer reads them through the registry.
  void StrongholdGrounds() {
    engine::GameObject* go = w.world.CreateGameObject("Stronghold");
    go->SetActive(false);
    auto* stronghold = go->AddComponent<Stronghold>();
    auto* grounds = go->AddComponent<MultiZoneEnemyDetector>();
    // The detector list is filled and linked while the object is inactive, so the stronghold wakes
    // complete and is registered only afterwards.
    grounds->detectors.emplace_back(&Detector("Grounds", {20, 0, 0}));
    stronghold->enemyDetector = grounds;
    go->SetActive(true);
    w.entityManager->SetStronghold(stronghold);
  }

  // `more` adds components before the player wakes.
  PlayerController& Player(const Vector3& at, const std::function<void(engine::GameObject&)>& more = {}) {
    auto& player = w.Spawn<PlayerController>("Player", *playerStats, at, [&](engine::GameObject& go) {
      // As the shipped player: one character controller is the body that zones see.
      w.world.DestroyImmediate(go.GetComponent<engine::SphereCollider>());
      go.AddComponent<engine::CharacterController>();
      go.AddComponent<ActionPriorityController>()->priorityConfig = order;
      go.AddComponent<PlayerAttackController>();
      // Stored from inside the callback because Spawn returns only the player. A test has one
      // player, so a second call would redirect this pointer.
      repairer = go.AddComponent<RepairController>();
      if (more) more(go);
    });
    arbiter = player.GetComponent<ActionPriorityController>();
    // Assigned before Initialize so that it is there when the player sets itself up. The manual
    // zone test checks that the repairer ends up with this same arbiter.
    player.actionPriorityController = arbiter;
    player.Initialize();
    repairer->OnRepairingStarted.Add(this, [this] { ++started; });
    repairer->OnRepairingStopped.Add(this, [this] { ++stopped; });
    return player;
  }

  EnemyController& Enemy(const Vector3& at) {
    // Being kinematic, the body is not moved by gravity or contacts and stays where the test puts
    // it.
    return w.Spawn<EnemyController>("Enemy", w.Kind(CharacterType::Enemy, 10.0f, 0.0f), at, [](engine::GameObject& go) {
      go.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    });
  }

  void MoveTo(engine::Component& body, const Vector3& at) {
    body.transform().SetPosition(at);
    // Without the sync, physics would go on working with the old position until it next picks up
    // the transforms.
    w.world.Subsystem<engine::PhysicsWorld>().SyncTransforms();
  }

  // The player walks through its character controller, as its movement does, a frame at a time: a body that
  // jumps far out of a trigger, or stands exactly at a trigger box's centre, may not hear its exit.
  void WalkTo(PlayerController& player, const Vector3& at) {
    auto* body = player.GetComponent<engine::CharacterController>();
    // Moves at most 0.25 units a frame, so 9.5 units take 38 frames, and the limit of 100 frames
    // allows about 25 units. The last step is the exact remainder, which also keeps a zero vector
    // from being normalized. World time passes on the way, so healing may go on during a walk.
    for (int frame = 0; frame < 100 && glm::distance(player.transform().position(), at) > 1e-4f; ++frame) {
      const Vector3 left = at - player.transform().position();
      body->Move(glm::length(left) > 0.25f ? glm::normalize(left) * 0.25f : left);
      Step(kFrame);
    }
  }

  // Tells whether attacking is permitted, not whether an attack is under way.
  bool Attacking() const { return repairer->GetComponent<AttackController>()->IsAttackingAllowed(); }

  test::CombatWorld w;
  BaseCharacterStats* structureStats = nullptr;
  BaseCharacterStats* playerStats = nullptr;
  ActionPriorityConfig* order = nullptr;
  RepairController* repairer = nullptr;
  ActionPriorityController* arbiter = nullptr;
  int started = 0;
  int stopped = 0;
};

// Rate 1 per second, tick 0.1 s, delay 1 s: quiet for a second after the last enemy leaves, then about 0.1
// health every 0.1 s, never past the maximum; an enemy near holds everything.
TEST_F(RepairTest, AnAutomaticZoneHealsAfterASecondWithoutEnemiesAndStopsAtFullHealth) {
  BaseHealthController& gate = Structure("Gate", 0.0f);
  EnemyDetector& near = Detector("Near", {0, 0, 0});
  RepairZone& zone = Zone(gate, RepairZoneType::Auto, {0, 0, 0}, &near);
  EnemyController& enemy = Enemy({0, 0, 0});
  gate.TakeDamage(10.0f);
  // Twice the quiet time passes with the enemy inside. Neither the health nor the countdown may
  // move, so the full second is still ahead when the enemy leaves.
  Step(2.0f);
  ASSERT_TRUE(near.HasEnemies());
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), 90.0f);
  EXPECT_FLOAT_EQ(zone.repairDelayCountdown, 1.0f) << "held while an enemy is near";

  MoveTo(enemy, {40, 0, 0});
  Step(1.0f);
  ASSERT_FALSE(near.HasEnemies());
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), 90.0f);
  Step(2 * kFrame);
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), 90.125f) << "the whole 0.125 s gathered at the first tick";
  // Sixteen frames hold eight ticks of 0.125 health, exactly 1 in all, as no time is lost between
  // ticks.
  Step(1.0f);
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), 91.125f);
  // Twelve more seconds would give 103.125, so the result of exactly 100 shows the limit at work.
  Step(12.0f);
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), 100.0f);
  EXPECT_TRUE(gate.IsMaxHealth());
}

TEST_F(RepairTest, DamageWhileHealingRestartsTheQuietTime) {
  BaseHealthController& gate = Structure("Gate", 10.0f);
  Zone(gate, RepairZoneType::Auto);
  // The first second is the quiet time, and the second one heals about 1 health, so the hit lands
  // while healing is running.
  Step(2.0f);
  ASSERT_GT(gate.CurrentHealth(), 90.0f);
  gate.TakeDamage(1.0f);
  // Read after the damage, as the level that has to hold for a whole second before healing
  // resumes.
  const float hit = gate.CurrentHealth();
  Step(1.0f);
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), hit);
  Step(2 * kFrame);
  EXPECT_GT(gate.CurrentHealth(), hit);
}

// Rate 0.05 of a maximum of 200: about 10 health per second.
TEST_F(RepairTest, APercentageBasedAutomaticZoneHealsAShareOfTheMaximum) {
  // Raised before the structure is made, since it takes its health from these stats at that
  // moment.
  structureStats->health = 200.0f;
  BaseHealthController& gate = Structure("Gate", 0.0f);
  RepairZone& zone = Zone(gate, RepairZoneType::Auto);
  zone.autoRepairPerSecond = 0.05f;
  zone.isRepairPercentageBased = true;
  gate.TakeDamage(50.0f);
  // This second is used up by the delay and leaves 200 - 50 = 150. The next one adds 0.05 x 200 =
  // 10.
  Step(1.0f);
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), 150.0f);
  Step(1.0f);
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), 160.0f);
}

// In a manual zone with the structure damaged and the grounds clear the player repairs, does not attack, and
// heals its repair rate times the time passed; at full health it stops and may attack again.
TEST_F(RepairTest, ThePlayerRepairsInAManualZoneUntilTheStructureIsWhole) {
  StrongholdGrounds();
  BaseHealthController& gate = Structure("Gate", 50.0f);
  RepairZone& zone = Zone(gate, RepairZoneType::Manual);
  // Half a unit off the middle of the zone, since a body exactly at a trigger's centre may not
  // hear its exit.
  Player({0.5f, 0, 0});
  EXPECT_EQ(repairer->GetActionPriorityController(), arbiter) << "handed the player's arbiter";
  Step(kFrame);
  ASSERT_TRUE(zone.isPlayerInZone);
  EXPECT_TRUE(repairer->IsRepairing());
  EXPECT_EQ(arbiter->CurrentActiveAction(), ActionType::Repair);
  EXPECT_FALSE(Attacking());
  EXPECT_EQ(started, 1);

  // Together with the frame above this makes 2 s, or 16 ticks of 10 x 0.125 = 1.25 health, which
  // is 20. Unlike an automatic zone, a manual one has no delay before the first tick.
  Step(2.0f - kFrame);
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), 70.0f) << "10 per second for the first two seconds";
  // The missing 30 health take 3 s, so the structure is whole and the repair has ended by itself
  // before these 4 s are over.
  Step(4.0f);
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), 100.0f);
  EXPECT_FALSE(repairer->IsRepairing());
  EXPECT_TRUE(Attacking());
  EXPECT_EQ(arbiter->CurrentActiveAction(), ActionType::None);
  EXPECT_EQ(stopped, 1);
}

TEST_F(RepairTest, AnEnemyInTheStrongholdStopsTheRepairUntilTheGroundsAreClear) {
  StrongholdGrounds();
  BaseHealthController& gate = Structure("Gate", 50.0f);
  Zone(gate, RepairZoneType::Manual);
  Player({0.5f, 0, 0});
  Step(1.0f);
  ASSERT_TRUE(repairer->IsRepairing());

  // This is inside the stronghold's grounds but far outside the detector next to the zone, so it
  // is the grounds alone that stop the player.
  EnemyController& enemy = Enemy({20, 0, 0});
  Step(kFrame);
  EXPECT_FALSE(repairer->IsRepairing());
  EXPECT_TRUE(Attacking());
  const float held = gate.CurrentHealth();
  Step(1.0f);
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), held);

  MoveTo(enemy, {60, 0, 0});
  Step(kFrame);
  // No new entry takes place: the repairer still knows its zone and resumes within a frame once
  // the grounds are clear.
  EXPECT_TRUE(repairer->IsRepairing()) << "still inside the zone";
  Step(1.0f);
  EXPECT_GT(gate.CurrentHealth(), held);
}

TEST_F(RepairTest, ADeadStructureIsRespawnedByItsFirstRepair) {
  // Damage equal to the maximum of 100 kills the structure and switches its object off, while the
  // zone keeps pointing at it.
  BaseHealthController& gate = Structure("Gate", 100.0f);
  ASSERT_TRUE(gate.IsDead());
  ASSERT_FALSE(gate.gameObject().activeSelf());
  Zone(gate, RepairZoneType::Manual);
  Player({0.5f, 0, 0});
  // Two frames are exactly one tick, so the result is 1 + 1.25 = 2.25.
  Step(2 * kFrame);
  EXPECT_FALSE(gate.IsDead());
  EXPECT_TRUE(gate.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), 1.0f + 10.0f * 0.125f) << "the respawn's 1, then the tick's repair";
}

// A higher action running keeps the repair from starting; it starts on the first frame the arbiter allows.
TEST_F(RepairTest, TheRepairWaitsForTheArbiter) {
  BaseHealthController& gate = Structure("Gate", 50.0f);
  Zone(gate, RepairZoneType::Manual);
  Player({0.5f, 0, 0});
  ASSERT_TRUE(arbiter->TryStartAction(ActionType::Attack, nullptr));
  // The player is in the zone the whole time, so the untouched 50 health is owed to the running
  // attack only.
  Step(1.0f);
  EXPECT_FALSE(repairer->IsRepairing());
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), 50.0f);
  arbiter->StopAction(ActionType::Attack);
  // One frame is enough, without leaving and entering again: a refused repair is tried anew while
  // the player stays in the zone.
  Step(kFrame);
  EXPECT_TRUE(repairer->IsRepairing());
}

TEST_F(RepairTest, LeavingOrDisablingTheZoneEndsTheRepair) {
  BaseHealthController& gate = Structure("Gate", 50.0f);
  RepairZone& zone = Zone(gate, RepairZoneType::Manual);
  PlayerController& player = Player({0.5f, 0, 0});
  Step(kFrame);
  ASSERT_TRUE(repairer->IsRepairing());
  // The gate lacks 50 health, which is 5 s of repair. The time spent inside the zone on these
  // walks is far shorter, so the repair ends because of the exit and not because the gate is
  // whole.
  WalkTo(player, {10, 0, 0});
  Step(kFrame);
  EXPECT_FALSE(zone.isPlayerInZone);
  EXPECT_FALSE(repairer->IsRepairing());
  EXPECT_FALSE(repairer->IsInRepairZone());

  WalkTo(player, {0.5f, 0, 0});
  Step(kFrame);
  ASSERT_TRUE(repairer->IsRepairing());
  // Checked without stepping a frame: switching the zone off has to release the player at once, as
  // no exit by walking follows.
  zone.gameObject().SetActive(false);
  EXPECT_FALSE(repairer->IsRepairing());
  EXPECT_TRUE(Attacking());
}

// Two overlapping zones: leaving the first while inside the second keeps repairing at the second.
TEST_F(RepairTest, LeavingAnOverlappingZoneThatIsNotTheCurrentOneKeepsTheRepair) {
  BaseHealthController& west = Structure("West", 50.0f);
  BaseHealthController& east = Structure("East", 50.0f);
  // Along x the first box spans -2 to 2 and the second 1 to 5. The player starts at -1 in the
  // first only, stands in both at 1.5, where the zone entered last becomes the current one, and at
  // 4 is in the second only.
  RepairZone& westZone = Zone(west, RepairZoneType::Manual, {0, 0, 0});
  RepairZone& eastZone = Zone(east, RepairZoneType::Manual, {3, 0, 0});
  PlayerController& player = Player({-1, 0, 0});
  Step(kFrame);
  WalkTo(player, {1.5f, 0, 0});
  Step(kFrame);
  ASSERT_EQ(repairer->CurrentZone(), &eastZone);
  WalkTo(player, {4, 0, 0});
  Step(kFrame);
  ASSERT_FALSE(westZone.isPlayerInZone);
  EXPECT_TRUE(repairer->IsRepairing());
  EXPECT_EQ(repairer->CurrentZone(), &eastZone);
  // Measured after the exit from the first zone, so the gain of 10 in one second shows that the
  // repair at the second is still running at full rate.
  const float before = east.CurrentHealth();
  Step(1.0f);
  EXPECT_FLOAT_EQ(east.CurrentHealth(), before + 10.0f);
}

// A structure destroyed under the player's hands ends the repair, so the player may attack again.
TEST_F(RepairTest, ARepairWhoseStructureIsGoneStops) {
  BaseHealthController& gate = Structure("Gate", 50.0f);
  Zone(gate, RepairZoneType::Manual);
  Player({0.5f, 0, 0});
  Step(kFrame);
  ASSERT_TRUE(repairer->IsRepairing());
  // The zone outlives its target here, so the next frame must notice that the structure is gone,
  // end the repair and free the arbiter.
  w.world.DestroyImmediate(&gate.gameObject());
  Step(kFrame);
  EXPECT_FALSE(repairer->IsRepairing());
  EXPECT_TRUE(Attacking());
  EXPECT_EQ(arbiter->CurrentActiveAction(), ActionType::None);
}

// The tool shown follows what the player does: the hammer while repairing, even while it gathers (its
// gathering here answers to no arbiter), then the pickaxe, and the attack tool once it does neither.
TEST_F(RepairTest, TheToolShownIsTheHammerOverThePickaxeOverTheAttackTool) {
  BaseHealthController& gate = Structure("Gate", 50.0f);
  Zone(gate, RepairZoneType::Manual);
  // Along z the node's box spans 1 to 5 and the zone's -2 to 2. That makes 8 outside both, 4 in
  // the node only and 1.5 in both, which are the stops of the walk below.
  engine::GameObject& node = Box("Node", {0, 0, 3}, {4, 4, 4});
  node.AddComponent<EndlessNode>();
  node.SetActive(true);
  GathererStats timing;
  GatheringController* gathering = nullptr;
  ToolController* tools = nullptr;
  std::vector<std::string> shown;
  PlayerController& player = Player({0, 0, 8}, [&](engine::GameObject& go) {
    gathering = go.AddComponent<GatheringController>();
    gathering->gathererStats = &timing;
    tools = go.AddComponent<ToolController>();
    // The first letter of the name chooses the slot that the tool goes into, so the three must
    // begin differently. They are set up before the player wakes.
    for (const char* name : {"Pickaxe", "Hammer", "Sword"}) {
      engine::GameObject* tool = w.world.CreateGameObject(name);
      tool->transform().SetParent(&go.transform());
      (name[0] == 'P' ? tools->pickaxeTool : name[0] == 'H' ? tools->hammerTool : tools->attackTool) = tool;
    }
  });
  // Done after Player, whose setup hands out the arbiter. The arbiter has one current action at a
  // time, so gathering and repairing could not overlap while both answered to it.
  gathering->SetActionPriorityController(nullptr);
  const auto Shown = [&] {
    std::string names;
    // Joins the names of all active tools, so two shown at once give a text such as
    // "PickaxeHammer" and none gives an empty one; either fails the comparisons below. CurrentTool
    // must agree with what is visible on every call.
    for (engine::GameObject* tool : {tools->pickaxeTool.Get(), tools->hammerTool.Get(), tools->attackTool.Get()})
      if (tool->activeSelf()) names += tool->name();
    EXPECT_EQ(tools->CurrentTool() != nullptr ? tools->CurrentTool()->name() : "", names);
    return names;
  };
  EXPECT_EQ(Shown(), "Sword") << "enabled while doing nothing";

  WalkTo(player, {0, 0, 4});
  Step(kFrame);
  ASSERT_TRUE(gathering->IsGathering());
  EXPECT_EQ(Shown(), "Pickaxe");
  WalkTo(player, {0, 0, 1.5f});
  Step(kFrame);
  ASSERT_TRUE(repairer->IsRepairing());
  // Gathering must still be running here, otherwise the hammer would prove nothing about which of
  // the two tools wins.
  ASSERT_TRUE(gathering->IsGathering());
  EXPECT_EQ(Shown(), "Hammer");
  WalkTo(player, {0, 0, 4});
  Step(kFrame);
  ASSERT_FALSE(repairer->IsRepairing());
  EXPECT_EQ(Shown(), "Pickaxe") << "gathering goes on";
  WalkTo(player, {0, 0, 8});
  Step(kFrame);
  EXPECT_FALSE(gathering->IsGathering());
  EXPECT_EQ(Shown(), "Sword");
}

}  // namespace
}  // namespace game
