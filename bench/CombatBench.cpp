/*
 * Measures what one 1/60 s frame of a tower-defence fight costs the engine, alone and beside a
 * bare Detour and Bullet simulation of the same enemies. Battle builds the level, bakes its mesh
 * and spawns gate, towers and enemies; Floor then borrows that mesh and copies the first enemy's
 * agent settings, so a Battle must exist first and outlive its Floor. Both place enemies with
 * Start, warm up for the same number of frames and send everyone back after the same frame count,
 * which keeps the workloads in step. The benchmarks put only Step in the measured part.
 */
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include "bench/BareWorld.h"
#include "bench/BaselineRatio.h"
#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/WorldSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Characters/Attack.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/DamageProfile.h"
#include "game/Characters/EnemyAttackController.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/EnemyMovementController.h"
#include "game/Characters/MovementController.h"
#include "game/Characters/PlayerAttackController.h"
#include "game/Characters/PlayerOwnedUnitController.h"
#include "game/GameModule.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Stats/BaseCharacterStats.h"
#include "game/Stats/CharacterStatsFactory.h"
#include "game/Stats/StatModifierFactory.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTowers = 100;
// Agents are sent back to their starts this often, so the measurement stays on walking enemies.
constexpr int kFramesPerWalk = 900;
// Frames played before measuring: by then the enemies are among the towers, the nearest at the gate.
constexpr int kWarmUpFrames = 450;

// A 120 x 120 m floor with a ring of short walls around the middle.
struct Block {
  // The centre of the box, not its base: the floor is 1 m thick and centred at y = -0.5, so its
  // top lies at y = 0, where everything stands.
  Vector3 position;
  // Full edge lengths. The engine's collider takes them as they are; Floor halves them for Bullet.
  Vector3 size;
};

std::vector<Block> Blocks() {
  std::vector<Block> blocks = {{Vector3(0.0f, -0.5f, 0.0f), Vector3(120.0f, 1.0f, 120.0f)}};
  // Eight walls, 45 degrees (0.785398 rad) apart on a 30 m circle: i = 2 lands at about (0, 1,
  // 30). Neighbouring centres are about 23 m apart and each wall is 6 m wide, so wide gaps stay
  // open for the enemies.
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f;
    blocks.push_back({Vector3(30.0f * std::cos(a), 1.0f, 30.0f * std::sin(a)), Vector3(6.0f, 2.0f, 6.0f)});
  }
  return blocks;
}

// The shipped layers and the blocks on "Environment", with a navigation mesh for `agents` agents.
void BuildLevel(engine::World& world, engine::AssetDatabase& database, int agents) {
  // Comes first because the layer looked up by name below is defined by these settings.
  engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
  const int environment = world.Subsystem<engine::WorldSettings>().NameToLayer("Environment");
  for (const Block& block : Blocks()) {
    engine::GameObject* go = world.CreateGameObject("Block");
    go->SetLayer(environment);
    go->transform().SetPosition(block.position);
    go->AddComponent<engine::BoxCollider>()->SetSize(block.size);
  }
  engine::NavMeshBuildSettings settings;
  settings.maxAgents = agents;
  // Baked once, after the last block is placed; a block added later would be missing from the mesh
  // that both the enemies and Floor walk on.
  world.Subsystem<engine::NavMesh>().Bake(settings);
}

// Spreads the starts evenly over the full circle, on five radii from 48 to 52 m, outside the walls
// and inside the floor's 60 m half-width. With 1000 enemies, i = 250 gives a quarter turn and r =
// 48, so about (0, 0, 48). It depends only on its arguments, so Battle and Floor get identical
// starts for the same count.
Vector3 Start(int i, int count) {
  const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
  const float r = 48.0f + static_cast<float>(i % 5);
  return Vector3(r * std::cos(a), 0.0f, r * std::sin(a));
}

// Enemies that walk the mesh to a gate in the middle while 100 towers choose targets among them and shoot.
class Battle {
 public:
  explicit Battle(int enemies) {
    BuildLevel(world, database, enemies);
    const int enemyLayer = world.Subsystem<engine::WorldSettings>().NameToLayer("Enemy");
    entityManager = world.CreateGameObject("Entities")->AddComponent<game::EntityManager>();
    engine::ContainerBuilder builder(world);
    builder.RegisterComponent(*entityManager).AsImplementedInterfaces<game::IEntityRegistry>().AsSelf();
    builder.RegisterInstance<game::ICharacterStatsFactory>(factory);
    resolver = builder.Build();

    // Must exist before the MakeAttack calls, which store its address in each attack.
    profile = std::make_unique<game::DamageProfile>();
    profile->damageMultiplier = 0.0f;  // the enemies keep walking: targeting and firing cost the same
    // One attack and one stats object per kind, shared by all characters of that kind: changing
    // one here changes every tower or every enemy.
    towerAttack = MakeAttack(12.0f, 0.5f, game::CharacterType::Enemy);
    enemyAttack = MakeAttack(2.0f, 1.0f, game::CharacterType::Structure);
    enemyStats = MakeStats(game::CharacterType::Enemy, 3.0f);
    towerStats = MakeStats(game::CharacterType::Structure, 0.0f);
    towerStats->rotationSpeed = 8.0f;

    // Spawned before the enemies, which are each given it as their target. Its setup is empty, so
    // it has no attack controller and only stands there.
    gate = &Spawn<game::PlayerOwnedUnitController>("Gate", *towerStats, Vector3(0.0f), [](engine::GameObject&) {});
    for (int i = 0; i < kTowers; ++i) {
      // A 10 x 10 grid with 4 m spacing, from -18 to 18 on both axes. The integer division picks
      // the row: i = 37 gives x = -18 + 28 = 10 and z = -18 + 12 = -6. No tower falls on the
      // origin, where the gate is.
      const Vector3 at(-18.0f + 4.0f * static_cast<float>(i % 10), 0.0f, -18.0f + 4.0f * static_cast<float>(i / 10));
      towers.push_back(&Spawn<game::PlayerOwnedUnitController>("Tower", *towerStats, at, [&](engine::GameObject& go) {
        auto* attacks = go.AddComponent<game::PlayerAttackController>();
        attacks->attacks.emplace_back(towerAttack.get());
        go.AddComponent<game::MovementController>()->attackController = attacks;
      }));
    }
    for (int i = 0; i < enemies; ++i) {
      starts.push_back(Start(i, enemies));
      auto& enemy = Spawn<game::EnemyController>("Enemy", *enemyStats, starts.back(), [&](engine::GameObject& go) {
        go.SetTag("Enemy");
        go.SetLayer(enemyLayer);
        auto* body = go.AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, so the physics solver does not move the body against its
        // navigation agent.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        go.AddComponent<engine::CapsuleCollider>();
        auto* agent = go.AddComponent<engine::NavMeshAgent>();
        agent->SetRadius(0.4f);
        auto* attacks = go.AddComponent<game::EnemyAttackController>();
        attacks->attacks.emplace_back(enemyAttack.get());
        auto* movement = go.AddComponent<game::EnemyMovementController>();
        movement->agent = agent;
        movement->attackController = attacks;
      });
      dynamic_cast<game::EnemyAttackController*>(enemy.AttackController())->SetGateTarget(gate);
      agents.push_back(enemy.GetComponent<engine::NavMeshAgent>());
    }
  }

  void Step() {
    world.Step(kFrame);
    // Counts to 900 frames, 15 simulated seconds, then starts over. Enemy i returns to starts[i],
    // which works because both vectors are filled in the same loop.
    if (++frame == kFramesPerWalk) {
      frame = 0;
      for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->Warp(starts[i]);
    }
  }

  const engine::NavMesh& navMesh() const { return world.Subsystem<engine::NavMesh>(); }
  const engine::NavMeshAgent& agent(std::size_t i) const { return *agents[i]; }

  // What the frame did, so a run shows the battle was fought: towers with a target, enemies walking.
  void Count(benchmark::State& state) const {
    // Reads the state left by the last frame only, so the counters are a snapshot and not an
    // average over the run.
    int engaged = 0;
    for (const game::PlayerOwnedUnitController* tower : towers)
      engaged += tower->AttackController()->CurrentMainTarget() ? 1 : 0;
    int walking = 0;
    for (const engine::NavMeshAgent* a : agents) walking += glm::length(a->velocity()) > 0.1f ? 1 : 0;
    state.counters["towers_engaged"] = engaged;
    state.counters["enemies_walking"] = walking;
  }

 private:
  std::unique_ptr<game::Attack> MakeAttack(float range, float cooldown, game::CharacterType targets) {
    auto attack = std::make_unique<game::Attack>();
    attack->range = range;
    attack->cooldown = cooldown;
    attack->canAttackTargets = targets;
    attack->damageProfile = profile.get();
    return attack;
  }

  static std::unique_ptr<game::BaseCharacterStats> MakeStats(game::CharacterType type, float speed) {
    auto stats = std::make_unique<game::BaseCharacterStats>();
    stats->characterType = type;
    stats->health = 1.0e9f;
    stats->damage = 1.0f;
    stats->movementSpeed = speed;
    stats->rotationSpeed = 6.0f;
    return stats;
  }

  // Builds one character. The setup callback runs before the entity is added and must attach any
  // attack controller, because the lookup below can only find what is already there.
  template <class TEntity, class Setup>
  TEntity& Spawn(const char* name, game::BaseCharacterStats& stats, const Vector3& at, Setup&& setup) {
    engine::GameObject* go = world.CreateGameObject(name);
    // Kept inactive until the fields are set and the dependencies injected, so nothing that runs
    // on activation meets a half-wired object. Initialize comes after activation.
    go->SetActive(false);
    go->transform().SetPosition(at);
    auto* health = go->AddComponent<game::BaseHealthController>();
    setup(*go);
    auto* entity = go->AddComponent<TEntity>();
    entity->baseCharacterStats = &stats;
    entity->baseHealthController = health;
    entity->attackController = go->GetComponent<game::AttackController>();
    resolver->InjectGameObject(*go);
    go->SetActive(true);
    // The two kinds of entity have different Initialize signatures; the branch that does not fit
    // TEntity is discarded at compile time.
    if constexpr (std::is_same_v<TEntity, game::EnemyController>) {
      entity->Initialize(nullptr);
    } else {
      entity->Initialize();
    }
    return *entity;
  }

  // Members are destroyed in reverse order, so the database outlives the world that was set up
  // from it.
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  game::CharacterStatsFactory factory{std::make_shared<game::StatModifierFactory<>>()};
  std::shared_ptr<engine::Resolver> resolver;
  game::EntityManager* entityManager = nullptr;
  std::unique_ptr<game::DamageProfile> profile;
  std::unique_ptr<game::Attack> towerAttack;
  std::unique_ptr<game::Attack> enemyAttack;
  std::unique_ptr<game::BaseCharacterStats> enemyStats;
  std::unique_ptr<game::BaseCharacterStats> towerStats;
  game::PlayerOwnedUnitController* gate = nullptr;
  std::vector<game::PlayerOwnedUnitController*> towers;
  std::vector<engine::NavMeshAgent*> agents;
  std::vector<Vector3> starts;
  int frame = 0;
};

// The floor under a combat frame: what a program written straight on Detour and Bullet would do for the same
// enemies. A Detour crowd on the battle's own mesh, its agents made as the engine makes the enemies' (same
// radius, speed, acceleration, avoidance), walking from the same starts to the gate and sent back as often;
// and a Bullet world with the same blocks and one kinematic capsule per agent, moved to its agent each frame
// and stepped every 0.02 s of the frames. No targeting, no attacks, no components.
class Floor {
 public:
  Floor(const Battle& battle, int count) : crowd(dtAllocCrowd()), query(dtAllocNavMeshQuery()) {
    const engine::NavMesh::DetourView detour = battle.navMesh().detour();
    filter = *detour.filter;
    halfExtents[0] = detour.halfExtents.x;
    halfExtents[1] = detour.halfExtents.y;
    halfExtents[2] = detour.halfExtents.z;
    query->init(detour.mesh, 4096);
    // Room for exactly `count` agents. Detour's init takes a non-const mesh, hence the cast; the
    // mesh still belongs to the battle and is not freed here.
    crowd->init(count, 1.0f, const_cast<dtNavMesh*>(detour.mesh));
    // The engine's four avoidance levels.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
      avoidance.velBias = 0.5f;
      avoidance.adaptiveDivs = levels[i][0];
      avoidance.adaptiveRings = levels[i][1];
      avoidance.adaptiveDepth = levels[i][2];
      crowd->setObstacleAvoidanceParams(i, &avoidance);
    }
    // The enemies are all made alike, so the first one speaks for all. This needs a battle with at
    // least one enemy.
    const engine::NavMeshAgent& like = battle.agent(0);
    params.radius = like.radius();
    params.height = like.height();
    params.maxAcceleration = like.acceleration();
    params.maxSpeed = like.speed();
    params.pathOptimizationRange = like.radius() * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    const bool avoids = like.obstacleAvoidanceType() != engine::ObstacleAvoidanceType::NoObstacleAvoidance;
    if (avoids) {
      params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
      // Maps the engine's level to the slots filled above: value 4 selects slot 3, with 7
      // divisions, 3 rings and depth 3.
      params.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(like.obstacleAvoidanceType()) - 1);
    }
    // With a radius of 0.4 m the range is 4.8 m; without avoidance it shrinks to almost nothing,
    // so hardly any neighbours are gathered.
    params.collisionQueryRange = avoids ? like.radius() * 12.0f : 0.001f;
    const float gate[3] = {0.0f, 0.0f, 0.0f};
    const float targetExtents[3] = {2.0f, 4.0f, 2.0f};
    query->findNearestPoly(gate, targetExtents, &filter, &gateRef, gatePoint);

    for (const Block& block : Blocks()) {
      // Bullet's box shape takes half extents: the 120 x 1 x 120 floor becomes 60 x 0.5 x 60.
      physics.Add(
          std::make_unique<btBoxShape>(btVector3(block.size.x * 0.5f, block.size.y * 0.5f, block.size.z * 0.5f)),
          block.position, 0.0f);
    }
    for (int i = 0; i < count; ++i) {
      starts.push_back(Start(i, count));
      walkers.push_back(&physics.AddKinematic(capsule, starts.back()));
    }
    // Last, because it needs the crowd, the agent parameters, the gate polygon and the starts.
    SendOff();
  }
  ~Floor() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
  }
  // The crowd and query are raw owning pointers; a copy would free them twice.
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;

  void Step() {
    crowd->update(kFrame, nullptr);
    // After the crowd update, so the bodies take this frame's positions before physics steps.
    // Walker i and indices[i] belong to the same start.
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      const float* at = crowd->getAgent(indices[i])->npos;
      walkers[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at[0], at[1], at[2])));
    }
    // The remainder carries over between frames: after frame 1 there is 0.0167 s and no step,
    // after frame 2 0.0333 s, so one step and 0.0133 s left. That is about five steps in six
    // frames.
    for (accumulated += kFrame; accumulated >= kFixedStep; accumulated -= kFixedStep) {
      // Zero substeps makes Bullet take one step of exactly the given time, leaving the loop above
      // in charge of the pacing.
      physics.world.stepSimulation(kFixedStep, 0, kFixedStep);
    }
    if (++frame == kFramesPerWalk) {
      frame = 0;
      SendOff();
    }
  }

 private:
  static constexpr float kFixedStep = 0.02f;

  // Every agent back at its start, heading for the gate.
  void SendOff() {
    // The old agents go first to free their slots: the crowd has none to spare, and addAgent
    // returns -1 when it is full. On the first call there is nothing to remove.
    for (const int index : indices) crowd->removeAgent(index);
    indices.clear();
    for (const Vector3& start : starts) {
      const float at[3] = {start.x, start.y, start.z};
      dtPolyRef ref = 0;
      float nearest[3];
      // Snaps the start onto the mesh, using the search box and filter taken from the engine's own
      // navigation.
      query->findNearestPoly(at, halfExtents, &filter, &ref, nearest);
      const int index = crowd->addAgent(nearest, &params);
      crowd->requestMoveTarget(index, gateRef, gatePoint);
      indices.push_back(index);
    }
  }

  dtCrowd* crowd;
  dtNavMeshQuery* query;
  dtQueryFilter filter;
  float halfExtents[3] = {};
  dtCrowdAgentParams params{};
  dtPolyRef gateRef = 0;
  float gatePoint[3] = {};
  std::vector<int> indices;
  std::vector<Vector3> starts;

  // Before the world, which goes first.
  btCapsuleShape capsule{0.5f, 1.0f};
  bench::BareWorld physics;
  std::vector<btRigidBody*> walkers;
  float accumulated = 0.0f;
  int frame = 0;
};

constexpr const char* kFloorName = "raw Detour crowd and raw Bullet step of the same bodies";

void BM_CombatFrame(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)));
  // Runs before the timed loop. The library may call this function several times to settle on an
  // iteration count, and each call builds and warms up a new battle.
  for (int i = 0; i < kWarmUpFrames; ++i) battle.Step();
  for (auto _ : state) battle.Step();
  battle.Count(state);
}
BENCHMARK(BM_CombatFrame)->ArgName("enemies")->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// The floor on its own (its crowd walks the battle's mesh, so the battle is built for it and left standing).
void BM_FloorFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Battle battle(count);
  // Declared after the battle, so it is destroyed first, while the mesh it walks on still exists.
  // Both must get the same count.
  Floor floor(battle, count);
  for (int i = 0; i < kWarmUpFrames; ++i) floor.Step();
  for (auto _ : state) floor.Step();
}
BENCHMARK(BM_FloorFrame)->ArgName("enemies")->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// Both side by side, one frame of each per iteration: the ratio that holds up on a busy machine.
void BM_CombatFramePaired(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Battle battle(count);
  Floor floor(battle, count);
  // Warmed up in turn, so both sides enter the measurement at the same point of the walk.
  for (int i = 0; i < kWarmUpFrames; ++i) {
    battle.Step();
    floor.Step();
  }
  bench::RunPaired(
      state, kFloorName, [&] { battle.Step(); }, [&] { floor.Step(); });
  battle.Count(state);
}
BENCHMARK(BM_CombatFramePaired)->ArgName("enemies")->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The names must match the benchmark functions above. The paired benchmark is not listed because
  // it passes its baseline's name itself.
  return bench::RunWithBaselines(argc, argv, {{"BM_CombatFrame", "BM_FloorFrame", kFloorName}});
}
