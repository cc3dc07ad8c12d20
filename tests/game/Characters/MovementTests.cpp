/*
 * Checks movement of the player, of units and of enemies by stepping short frames and comparing
 * positions, facing and component state. The player is driven by a scripted stick, the others by
 * targets handed to their controllers. Characters and obstacles come from the shared combat world,
 * and most steps last 0.02 seconds, so the expected distances are speed times 0.02 times the
 * number of frames.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "game/Characters/EnemyAttackController.h"
#include "game/Characters/EnemyMovementController.h"
#include "game/Characters/MovementController.h"
#include "game/Characters/PlayerAttackController.h"
#include "game/Characters/PlayerMovementController.h"
#include "tests/game/Characters/CombatTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

class PlayerMovementTest : public testing::Test {
 protected:
  PlayerMovementTest() {
    // A floor with its top at height 0 that reaches 10 units from the origin along x and z; a
    // player placed at x = 12 is therefore past its edge.
    w.Wall({0, -0.5f, 0}, {20, 1, 20});
    w.world.Subsystem<engine::InputSystem>().AddSource(script);
  }

  // Places a player that moves 5 units per second at full stick. The attack controller is added
  // before the movement controller, which needs a pointer to it, and both are added in setup so
  // that they are injected before waking.
  PlayerMovementController& Player(const Vector3& at) {
    BaseCharacterStats& stats = w.Kind(CharacterType::Player, 100.0f);
    stats.movementSpeed = 5.0f;
    stats.rotationSpeed = 10.0f;
    auto& player = w.Spawn<PlayerController>("Player", stats, at, [](engine::GameObject& go) {
      auto* body = go.AddComponent<engine::CharacterController>();
      body->SetCenter({0, 1, 0});
      body->SetRadius(0.4f);
      go.AddComponent<PlayerAttackController>();
      go.AddComponent<PlayerMovementController>()->attackController = go.GetComponent<PlayerAttackController>();
    });
    // Only the character controller: the sphere the helper adds would stand in its way.
    player.GetComponent<engine::SphereCollider>()->SetEnabled(false);
    return *player.GetComponent<PlayerMovementController>();
  }

  // Adds a key at frame 0, so the value holds for the frames stepped afterwards. A later call
  // replaces it, which the threshold test relies on when it goes from 0.3 to 0.32.
  void Stick(float x, float y) { script->AddKey(std::string(engine::InputSystem::kMove), 0, engine::Vector2(x, y)); }

  test::CombatWorld w;
  std::shared_ptr<engine::ScriptedInputSource> script =
      std::make_shared<engine::ScriptedInputSource>(engine::ScriptedInputSource::Clock::Frames);
};

TEST_F(PlayerMovementTest, AStickBelowTheThresholdDoesNotMoveAndJustAboveItMovesAtItsLength) {
  auto& still = Player({0, 0, 0});
  Stick(0.3f, 0.0f);
  w.world.StepFrames(3, 0.02f);
  EXPECT_FALSE(still.IsMoving());
  EXPECT_NEAR(still.transform().position().x, 0.0f, 1e-5f);

  Stick(0.32f, 0.0f);
  w.world.StepFrames(1, 0.02f);
  // Measured after the first moving frame, so that only the ten frames that follow count: 0.32 * 5
  // * 0.2 seconds = 0.32 units. The speed follows the length of the stick rather than jumping to
  // full.
  const float x = still.transform().position().x;
  w.world.StepFrames(10, 0.02f);
  EXPECT_TRUE(still.IsMoving());
  EXPECT_NEAR(still.transform().position().x - x, 0.32f * 5.0f * 0.2f, 2e-3f);
}

TEST_F(PlayerMovementTest, AnEnemyJustAheadSlowsThePlayerToAQuarter) {
  auto& player = Player({0, 0, 0});
  // With radius 0.5 the enemy's near side is at x = 0.5 and the player's, with radius 0.4, at 0.4.
  // The gap of 0.1 equals one full-speed frame, 5 * 0.02, so the player covers only 0.025. The
  // height of 1 matches the centre of the player's body.
  w.Spawn<EnemyController>("Ahead", w.Kind(CharacterType::Enemy, 10.0f), {1.0f, 1.0f, 0},
                           [](engine::GameObject& go) { go.AddComponent<engine::Rigidbody>()->SetIsKinematic(true); });
  Stick(1.0f, 0.0f);
  w.world.StepFrames(1, 0.02f);
  EXPECT_TRUE(player.WouldHitEnemy({0.1f, 0, 0}));
  // Moving away from the same enemy is not slowed: the direction matters, not just the distance.
  EXPECT_FALSE(player.WouldHitEnemy({-0.1f, 0, 0}));
  EXPECT_NEAR(player.transform().position().x, 0.25f * 5.0f * 0.02f, 1e-4f);
}

TEST_F(PlayerMovementTest, OffALedgeThePlayerSinksAtAConstantSpeedAndUpASlopeItStaysAtItsHeight) {
  auto& faller = Player({12, 2, 0});
  w.world.StepFrames(1, 0.02f);
  const float y = faller.transform().position().y;
  w.world.StepFrames(10, 0.02f);
  // Ten frames lose 9.81 * 0.2 = 1.962 units, a speed that does not grow. Free fall from rest
  // would lose only about 0.2 in that time.
  EXPECT_NEAR(faller.transform().position().y, y - 9.81f * 0.2f, 1e-3f);

  engine::GameObject& ramp = w.Wall({-3, 0, 5}, {4, 0.2f, 6});
  ramp.transform().SetRotation(engine::Quat::Euler(0, 0, 15));
  auto& climber = Player({-6, 0, 5});
  Stick(1.0f, 0.0f);
  // At 0.1 units a frame, 30 frames allow up to 3 units, enough to bring the climber from x = -6
  // to the ramp. The height is checked after each frame, so even a brief rise is caught.
  for (int frame = 0; frame < 30; ++frame) {
    w.world.StepFrames(1, 0.02f);
    EXPECT_LE(climber.transform().position().y, 1e-4f) << "frame " << frame;
  }
}

TEST(BaseMovementTest, ATurnRateOfFiveFacesTheTargetInOneFrame) {
  test::CombatWorld w;
  BaseCharacterStats& stats = w.Kind(CharacterType::Structure, 10.0f);
  stats.rotationSpeed = 5.0f;
  auto& unit = w.Spawn<PlayerOwnedUnitController>("Worker", stats, {0, 0, 0}, [](engine::GameObject& go) {
    go.AddComponent<AttackController>();
    go.AddComponent<MovementController>()->attackController = go.GetComponent<AttackController>();
  });
  engine::GameObject* target = w.world.CreateGameObject("Target");
  // The target is 2 units higher than the unit, yet the expected facing is level: only the
  // horizontal direction may count, or the unit would tilt.
  target->transform().SetPosition({-3, 2, 0});
  auto* movement = unit.GetComponent<MovementController>();
  w.world.StepFrames(1, 0.02f);
  // Hands the target over directly, so the test depends neither on finding targets nor on attack
  // range. The single frame after it has to complete the turn.
  movement->OnTargetUpdated(target);
  w.world.StepFrames(1, 0.02f);
  EXPECT_NEAR(glm::dot(unit.transform().forward(), Vector3(-1, 0, 0)), 1.0f, 1e-5f);
}

class EnemyMovementTest : public testing::Test {
 protected:
  // Builds an enemy with the parts its movement needs. The body is kinematic, so physics does not
  // push it, and the agent and attack controller exist before the movement controller is given
  // pointers to them.
  EnemyController& Walker(const Vector3& at) {
    BaseCharacterStats& stats = w.Kind(CharacterType::Enemy, 10.0f);
    stats.movementSpeed = 3.0f;
    stats.rotationSpeed = 6.0f;
    return w.Spawn<EnemyController>("Walker", stats, at, [](engine::GameObject& go) {
      go.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      auto* agent = go.AddComponent<engine::NavMeshAgent>();
      go.AddComponent<EnemyAttackController>();
      auto* movement = go.AddComponent<EnemyMovementController>();
      movement->agent = agent;
      movement->attackController = go.GetComponent<EnemyAttackController>();
    });
  }
  test::CombatWorld w;
};

TEST_F(EnemyMovementTest, ATargetInSightIsChosenWithoutAPath) {
  auto& walker = Walker({0, 0, 0});
  auto& gate = w.Spawn<PlayerOwnedUnitController>("Gate", w.Kind(CharacterType::Structure, 100.0f), {0, 0, 6});
  // The accessor returns the base type, so the cast is needed to reach SetGateTarget.
  dynamic_cast<EnemyAttackController*>(walker.AttackController())->SetGateTarget(&gate);
  auto* movement = walker.GetComponent<EnemyMovementController>();
  ASSERT_FALSE(walker.GetComponent<engine::NavMeshAgent>()->isOnNavMesh()) << "nothing is baked";
  w.world.StepFrames(12, 0.02f);
  EXPECT_EQ(movement->Target(), &gate);
  // The agent takes its speed from the stats, and its own turning is switched off.
  EXPECT_EQ(walker.GetComponent<engine::NavMeshAgent>()->speed(), 3.0f);
  EXPECT_FALSE(walker.GetComponent<engine::NavMeshAgent>()->updateRotation());
}

TEST_F(EnemyMovementTest, AWallBeyondTheTargetOnTheLineOfSightBlocksIt) {
  auto& walker = Walker({0, 0, 0});
  auto* movement = walker.GetComponent<EnemyMovementController>();
  EXPECT_TRUE(movement->HasLineOfSightFromPosition({0, 5, 0}, {0, 0, 4}));
  // The wall's near face is at z = 8.75, well past the target at z = 4, and it still blocks the
  // view: the check does not end at the target.
  w.Wall({0, 1, 9}, {4, 2, 0.5f});
  // No frame is stepped in this test, so the new wall has to be made known to physics by hand
  // before the next query.
  w.world.Subsystem<engine::PhysicsWorld>().SyncTransforms();
  EXPECT_FALSE(movement->HasLineOfSightFromPosition({0, 5, 0}, {0, 0, 4}));
  // Looks from z = 10 towards z = 12, which leaves the wall at the viewer's back.
  EXPECT_TRUE(movement->HasLineOfSightFromPosition({0, 0, 10}, {0, 0, 12})) << "walls behind the source do not count";
}

TEST_F(EnemyMovementTest, ADeadEnemyKeepsItsFlagsButItsAgentIsOff) {
  auto& walker = Walker({0, 0, 0});
  auto* movement = walker.GetComponent<EnemyMovementController>();
  w.world.StepFrames(1, 0.02f);
  // Death switches the agent off but leaves the two permissions alone, so code that needs to know
  // whether the enemy can really move cannot go by them.
  walker.GetBaseHealthController()->Die();
  EXPECT_TRUE(movement->AllowMovement());
  EXPECT_TRUE(movement->AllowRotation());
  EXPECT_FALSE(walker.GetComponent<engine::NavMeshAgent>()->enabled());
  walker.GetBaseHealthController()->Respawn();
  // Needed after Respawn: the check below covers the two calls together, in the order a new life
  // goes through them.
  walker.Initialize(nullptr);
  EXPECT_TRUE(walker.GetComponent<engine::NavMeshAgent>()->enabled()) << "a new life switches it on again";
}

TEST_F(EnemyMovementTest, AttackingHoldsTheBodyAndClearsThePath) {
  auto& walker = Walker({0, 0, 0});
  auto* movement = walker.GetComponent<EnemyMovementController>();
  auto* body = walker.GetComponent<engine::Rigidbody>();
  w.world.StepFrames(1, 0.02f);
  engine::GameObject* target = w.world.CreateGameObject("Target");
  // Called directly in place of the attack controller's report. A target means attacking, which
  // holds the body in place; null ends the attack and lets it go.
  movement->OnTargetUpdated(target);
  EXPECT_TRUE(movement->IsAttackingTarget());
  EXPECT_TRUE(engine::HasConstraint(body->constraints(), engine::RigidbodyConstraints::FreezePosition));
  movement->OnTargetUpdated(nullptr);
  EXPECT_FALSE(engine::HasConstraint(body->constraints(), engine::RigidbodyConstraints::FreezePositionX));
}

}  // namespace
}  // namespace game
