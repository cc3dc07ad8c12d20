/*
 * Plays short fights with the shipped player, enemy and tower templates in a fixture arena, and
 * checks where they move, whom they target and what damage lands. The fixture's constructor loads
 * the settings, registers the managers and factories, and places the arena; the tests then add
 * walls, a gate and characters through its helpers. Tests that depend on an enemy's path call Bake
 * once the walls stand and before the enemy appears. The simulation moves only through StepFrames,
 * at 0.02 s a frame, so 50 frames make one second.
 */
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/WorldSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Characters/ActionPriorityController.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/EnemyAttackController.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/EnemyMovementController.h"
#include "game/Characters/PlayerAttackController.h"
#include "game/Characters/PlayerController.h"
#include "game/Characters/PlayerMovementController.h"
#include "game/Characters/PlayerOwnedUnitController.h"
#include "game/Characters/ProjectileFactory.h"
#include "game/Characters/TowerVisualController.h"
#include "game/Characters/VFXFactory.h"
#include "game/GameModule.h"
#include "game/Gameplay/EnemyDetector.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Stats/CharacterStatsFactory.h"
#include "game/Stats/StatModifierFactory.h"
#include "game/Utility/PoolManager.h"

namespace game {
namespace {

namespace Quat = engine::Quat;
using engine::Vector3;

// A file that cannot be opened gives an empty string; nothing is reported here.
std::string ReadFixture(const std::string& path) {
  std::ifstream in(std::string(REDOUBT_FIXTURES_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped characters and towers on the arena's floor, with the wall between the enemies' side (north)
// and a gate (south), and a navigation mesh baked from the "Environment" layer.
class CombatArenaTest : public testing::Test {
 protected:
  CombatArenaTest() {
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
    world.CreateScene("Arena");
    // The arena is a fixture outside the database's own root, so its text is read by hand and
    // registered under a path of its own.
    auto& arena = dynamic_cast<engine::Template&>(
        database.LoadFromJson("tests/arena", engine::Json::parse(ReadFixture("game/characters/templates/arena.json"))));
    poolManager = world.CreateGameObject("Pools")->AddComponent<PoolManager>();
    entityManager = world.CreateGameObject("Entities")->AddComponent<EntityManager>();
    // The shipped towers' level-up zones take the run wallet.
    auto* resources = world.CreateGameObject("Resources")->AddComponent<ResourceManager>();
    engine::ContainerBuilder builder(world);
    builder.RegisterComponent(*poolManager);
    builder.RegisterComponent(*entityManager).AsImplementedInterfaces<IEntityRegistry>().AsSelf();
    builder.RegisterComponent(*resources);
    builder.RegisterInstance<ICharacterStatsFactory>(factory);
    builder.Register<ProjectileFactory>().As<IProjectileFactory>();
    builder.Register<VFXFactory>().As<IVFXFactory>();
    resolver = builder.Build();
    resolver->Inject(*poolManager);
    // Goes through the resolver, and so has to wait until the container is built and the pool
    // manager injected.
    resolver->Instantiate(arena, Vector3(0.0f), Quat::identity(), nullptr);
    world.StepFrames(1, 0.02f);
  }

  // Layer numbers come from the world's settings, so this works only after the project settings
  // have been applied.
  int Layer(const char* name) { return world.Subsystem<engine::WorldSettings>().NameToLayer(name); }

  // Takes in what stands on the "Environment" layer at the time of the call, so walls added later
  // do not shape the mesh. ASSERT_TRUE needs a void function and on failure leaves just this one,
  // not the test that called it.
  void Bake() {
    engine::NavMeshBuildSettings settings;
    settings.layerMask = engine::LayerMask::Bit(Layer("Environment"));
    ASSERT_TRUE(world.Subsystem<engine::NavMesh>().Bake(settings));
  }

  engine::GameObject& Box(const char* name, const Vector3& at, const Vector3& size, bool trigger = false) {
    engine::GameObject* box = world.CreateGameObject(name);
    box->transform().SetPosition(at);
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->SetSize(size);
    collider->SetIsTrigger(trigger);
    // Solid boxes join the layer that Bake reads and become obstacles; triggers stay off it, so a
    // detection zone does not block the way.
    if (!trigger) box->SetLayer(Layer("Environment"));
    return *box;
  }

  // The stronghold's gate: a structure with one point to aim at, a metre up.
  PlayerOwnedUnitController& Gate(const Vector3& at) {
    engine::GameObject* gate = world.CreateGameObject("Gate");
    // Kept inactive until its fields are set and its dependencies injected, so the components
    // never run half built; Initialize follows once the gate is active.
    gate->SetActive(false);
    gate->transform().SetPosition(at);
    engine::GameObject* point = world.CreateGameObject("GatePoint");
    point->transform().SetParent(&gate->transform());
    point->transform().SetLocalPosition({0, 1, 0});
    auto* health = gate->AddComponent<BaseHealthController>();
    // The gate object stays even if its health runs out, so references held by the tests and by
    // enemies remain usable.
    health->destroyOnDeath = false;
    health->attackTargets.emplace_back(&point->transform());
    auto* unit = gate->AddComponent<PlayerOwnedUnitController>();
    gateStats.characterType = CharacterType::Structure;
    gateStats.health = 500.0f;
    unit->baseCharacterStats = &gateStats;
    unit->baseHealthController = health;
    resolver->InjectGameObject(*gate);
    gate->SetActive(true);
    unit->Initialize();
    return *unit;
  }

  EnemyController& Enemy(const Vector3& at, EntityController* gate) {
    auto& prefab = database.Load<engine::Template>("templates/enemy_melee");
    auto* enemy = poolManager->Get(prefab, at, Quat::identity()).GetComponent<EnemyController>();
    enemy->Initialize(nullptr);
    // The enemy comes from the pool, so its agent is also placed at the spawn point explicitly
    // rather than relying on the transform alone.
    if (auto* agent = enemy->GetComponent<engine::NavMeshAgent>()) agent->Warp(at);
    // The gate may be null, for an enemy without a structure to march on. The cast result is used
    // unchecked: the template has to carry an EnemyAttackController.
    dynamic_cast<EnemyAttackController*>(enemy->AttackController())->SetGateTarget(gate);
    return *enemy;
  }

  PlayerController& Player(const Vector3& at) {
    auto& prefab = database.Load<engine::Template>("templates/player");
    auto& player = resolver->Instantiate(engine::TemplateRef<PlayerController>(&prefab), at, Quat::identity(), nullptr);
    player.Initialize();
    return player;
  }

  PlayerOwnedUnitController& Tower(const char* kind, const Vector3& at) {
    // The kind completes the asset path: "bolt" loads "templates/towers/tower_bolt".
    auto& prefab = database.Load<engine::Template>(std::string("templates/towers/tower_") + kind);
    auto& tower =
        resolver->Instantiate(engine::TemplateRef<PlayerOwnedUnitController>(&prefab), at, Quat::identity(), nullptr);
    tower.Initialize();
    return tower;
  }

  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  CharacterStatsFactory factory{std::make_shared<StatModifierFactory<>>()};
  BaseCharacterStats gateStats;
  PoolManager* poolManager = nullptr;
  EntityManager* entityManager = nullptr;
  std::shared_ptr<engine::Resolver> resolver;
};

TEST_F(CombatArenaTest, AnEnemyWalksAroundTheWallToItsGateWhereATowerTurnsToItAndKillsIt) {
  Bake();
  auto& gate = Gate({0, 0, 0});
  // Centred a metre north of the gate and 8 by 6 metres wide, the zone spans x from -4 to 4 and z
  // from -2 to 4, so an enemy that reaches the gate has to enter it.
  engine::GameObject& zone = Box("GateZone", {0, 1, 1}, {8, 2, 6}, true);
  auto* detector = zone.AddComponent<EnemyDetector>();
  auto& tower = Tower("bolt", {5, 0, -2});
  auto* look = tower.GetComponentInChildren<TowerVisualController>();
  int died = 0;
  entityManager->onEnemyDied.Add(this, [&] { ++died; });

  EnemyController& enemy = Enemy({0, 0, 16}, &gate);
  auto* movement = enemy.GetComponent<EnemyMovementController>();
  float widest = 0.0f;
  bool turned = false;
  bool entered = false;
  // Ends with the enemy's death, or after 1500 frames (30 s) if it never dies, in which case the
  // check for death below fails.
  for (int frame = 0; frame < 1500 && !enemy.GetBaseHealthController()->IsDead(); ++frame) {
    world.StepFrames(1, 0.02f);
    const Vector3 p = enemy.transform().position();
    // Records the sideways distance only while the enemy is level with the wall. A straight walk
    // from z = 16 to the gate would keep x near 0 here; a detour round the end brings it close to
    // 10.
    if (p.z > 7.0f && p.z < 9.0f) widest = std::max(widest, std::abs(p.x));
    // Remembered across frames, because the detector drops the enemy when it dies and could not
    // tell afterwards.
    entered = entered || detector->ContainsEnemy(enemy.gameObject());
    if (tower.AttackController()->CurrentMainTarget() == &enemy && look->InstantiatedTopVisual() != nullptr) {
      const Vector3 towards = p - look->InstantiatedTopVisual()->transform().position();
      const Vector3 forward = look->InstantiatedTopVisual()->transform().forward();
      // Height is left out of the direction to the enemy, as the top turns about the vertical. A
      // dot product above 0.99 means the two directions are within about 8 degrees.
      turned = turned || glm::dot(glm::normalize(Vector3(towards.x, 0, towards.z)), forward) > 0.99f;
    }
  }
  // The loop stops in the frame of the death; one more lets the tower, the detector and the
  // registry settle before they are checked.
  world.StepFrames(1, 0.02f);
  EXPECT_EQ(movement->Target(), &gate);
  EXPECT_GT(widest, 9.5f) << "it went round the end of the wall, which runs from x = -10 to 10";
  ASSERT_TRUE(enemy.GetBaseHealthController()->IsDead());
  EXPECT_LT(glm::distance(enemy.transform().position(), gate.transform().position()), 4.0f);
  EXPECT_TRUE(turned) << "the tower's top faced the enemy";
  EXPECT_EQ(died, 1);
  EXPECT_TRUE(entityManager->GetEnemies().empty());
  EXPECT_TRUE(entered);
  EXPECT_FALSE(detector->ContainsEnemy(enemy.gameObject())) << "a death inside counts as leaving";
  EXPECT_EQ(tower.AttackController()->CurrentMainTarget(), nullptr);
  EXPECT_FALSE(enemy.GetComponent<engine::NavMeshAgent>()->isActiveAndEnabled());
}

TEST_F(CombatArenaTest, ThePlayerDrivenByTheMoveInputFallsToTheFloorAndSlidesAlongTheWall) {
  auto script = std::make_shared<engine::ScriptedInputSource>(engine::ScriptedInputSource::Clock::Frames);
  // The clock counts frames, so the second argument is a frame number. The stick vector has length
  // 1 (0.36 + 0.64), which is full deflection.
  script->AddKey(std::string(engine::InputSystem::kMove), 0, engine::Vector2(0.6f, 0.8f));
  world.Subsystem<engine::InputSystem>().AddSource(script);
  PlayerController& player = Player({0, 0.5f, 4});
  world.StepFrames(1, 0.02f);
  // One frame lowers the player by 9.81 * 0.02 = 0.196, to about 0.304. Accelerated fall would
  // have moved it by only about 0.004, so this tells the two apart.
  EXPECT_NEAR(player.transform().position().y, 0.5f - 9.81f * 0.02f, 1e-3f) << "a constant pull of 9.81 per second";
  world.StepFrames(99, 0.02f);
  const Vector3 p = player.transform().position();
  EXPECT_NEAR(p.y, 0.0f, 0.05f) << "standing on the floor";
  EXPECT_GT(p.z, 6.8f);
  EXPECT_LT(p.z, 7.5f - 0.39f) << "held by the wall's face at z = 7.5";
  // Reaching the wall takes about 3.1 metres in z, which on this 3 to 4 heading brings x to about
  // 2.3. Passing 5 therefore requires further movement along the wall.
  EXPECT_GT(p.x, 5.0f) << "sliding on along it";
  const Vector3 facing = player.transform().forward();
  // The slide runs along x, which would give a dot product of 0.6; the player keeps facing the
  // input, not its actual motion.
  EXPECT_GT(glm::dot(facing, glm::normalize(Vector3(0.6f, 0, 0.8f))), 0.99f) << "facing the stick";
  EXPECT_TRUE(player.GetComponent<PlayerMovementController>()->IsMoving());

  // 100 frames have been stepped so far, so a key at 101 takes over just after the checks above.
  script->AddKey(std::string(engine::InputSystem::kMove), 101, engine::Vector2(0.3f, 0.0f));
  world.StepFrames(5, 0.02f);
  EXPECT_FALSE(player.GetComponent<PlayerMovementController>()->IsMoving()) << "0.3 squared is under 0.1";
  const float x = player.transform().position().x;
  world.StepFrames(5, 0.02f);
  EXPECT_FLOAT_EQ(player.transform().position().x, x);
}

// The nearest point is walled in and out of sight, so the enemy takes the farther one it can see.
TEST_F(CombatArenaTest, TheEnemyGoesForTheNearestPointItCanReachOrSee) {
  // Four overlapping walls close a pen around the gate at (-14, -13). They are three metres high
  // and the gate's point is one metre up, so they block sight as well as the way, and they must
  // stand before the bake.
  Box("PenNorth", {-14, 1.5f, -10}, {6, 3, 0.5f});
  Box("PenSouth", {-14, 1.5f, -16}, {6, 3, 0.5f});
  Box("PenEast", {-11, 1.5f, -13}, {0.5f, 3, 6.5f});
  Box("PenWest", {-17, 1.5f, -13}, {0.5f, 3, 6.5f});
  Bake();
  auto& gate = Gate({-14, 0, -13});
  engine::GameObject* far = world.CreateGameObject("FarPoint");
  far->transform().SetPosition({-2, 1, 2});
  // The second point stands free of the gate but counts as one of its targets. From the enemy at
  // (-8, -8) it is about 11.7 metres away, against 7.9 for the walled-in point.
  gate.GetComponent<BaseHealthController>()->attackTargets.emplace_back(&far->transform());

  EnemyController& enemy = Enemy({-8, 0, -8}, &gate);
  world.StepFrames(12, 0.02f);
  const std::vector<AttackTargetInfo>& candidates = enemy.AttackController()->GetCachedAttackTargetInfo();
  ASSERT_EQ(candidates.size(), 2u);
  // The candidates run from farthest to nearest, so the preferred distance is at the back and the
  // point in the open is at the front.
  EXPECT_EQ(candidates.back().attackTarget->gameObject().name(), "GatePoint") << "the nearest";
  EXPECT_FALSE(candidates.back().isInLineOfSight);
  EXPECT_TRUE(candidates.front().isInLineOfSight);
  auto* movement = enemy.GetComponent<EnemyMovementController>();
  EXPECT_EQ(movement->Target(), &gate);
  // The point hangs a metre up, but the agent is sent to the floor beneath it; the tolerance
  // allows for where the mesh places the destination.
  EXPECT_NEAR(glm::distance(enemy.GetComponent<engine::NavMeshAgent>()->destination(), Vector3(-2, 0, 2)), 0.0f, 0.6f);
}

TEST_F(CombatArenaTest, ThePlayersAttackHoldsTheArbiterUntilItsTargetIsGone) {
  PlayerController& player = Player({0, 0, -5});
  auto* arbiter = player.GetComponent<ActionPriorityController>();
  ASSERT_NE(arbiter, nullptr);
  EXPECT_EQ(player.GetComponent<PlayerAttackController>()->GetActionPriorityController(), arbiter);
  EnemyController& enemy = Enemy({1.5f, 0, -5}, nullptr);
  world.StepFrames(1, 0.02f);
  EXPECT_EQ(arbiter->CurrentActiveAction(), ActionType::Attack);
  // While the attack runs, Gather and Repair are both refused; the same Gather request succeeds
  // further down, once the enemy is dead and a frame has passed.
  EXPECT_FALSE(arbiter->TryStartAction(ActionType::Gather, nullptr));
  EXPECT_FALSE(arbiter->CanStartAction(ActionType::Repair));
  enemy.GetBaseHealthController()->Die();
  world.StepFrames(1, 0.02f);
  EXPECT_EQ(arbiter->CurrentActiveAction(), ActionType::None);
  EXPECT_TRUE(arbiter->TryStartAction(ActionType::Gather, nullptr));
  EXPECT_TRUE(arbiter->CanStartAction(ActionType::Attack)) << "Attack outranks Gather";
}

// The blast's shell is ballistic now: it splashes where it hits, not at the muzzle.
TEST_F(CombatArenaTest, TheShippedTowersCarryTheirAttacksAndTheBlastShellSplashesWhereItHits) {
  for (const char* kind : {"bolt", "blast", "chain"}) {
    auto& tower = Tower(kind, {-15, 0, -15});
    ASSERT_EQ(tower.AttackController()->attacks.size(), 1u) << kind;
    EXPECT_EQ(tower.AttackController()->attacks[0]->assetPath(), std::string("attacks/tower_") + kind);
    EXPECT_EQ(tower.GetBaseCharacterStats()->CharacterType(), CharacterType::Structure);
    world.Destroy(&tower.gameObject());
  }
  // Lets the destroyed towers go before the firing test begins.
  world.StepFrames(1, 0.02f);
  auto& blast = Tower("blast", {0, 0, -4});
  world.StepFrames(10, 0.02f);  // its top, with the muzzle, is up
  EnemyController& nearer = Enemy({1.5f, 0, -4}, nullptr);
  // This enemy is about 2.4 metres from the tower, against 1.5 for the other, so it is not the
  // main target. The two stand about 1.2 metres apart, near enough for the splash.
  EnemyController& other = Enemy({2.2f, 0, -3.0f}, nullptr);
  // Stops at the first change of health, so exactly one blow is measured; a second one would take
  // the enemy below 32. The cap is 60 frames, or 1.2 s.
  for (int frame = 0; frame < 60 && nearer.GetBaseHealthController()->CurrentHealth() == 40.0f; ++frame)
    world.StepFrames(1, 0.02f);
  EXPECT_EQ(blast.AttackController()->CurrentMainTarget(), &nearer);
  EXPECT_FLOAT_EQ(nearer.GetBaseHealthController()->CurrentHealth(), 40.0f - 8.0f);
  EXPECT_LT(other.GetBaseHealthController()->CurrentHealth(), 40.0f) << "splashed";
  EXPECT_GT(other.GetBaseHealthController()->CurrentHealth(), 32.0f) << "less than the full blow";
}

}  // namespace
}  // namespace game
