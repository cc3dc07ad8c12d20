#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <benchmark/benchmark.h>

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

// The shipped layers; a 120 x 120 m floor with a ring of short walls around the middle, on "Environment".
void BuildLevel(engine::World& world, engine::AssetDatabase& database) {
  engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
  const int environment = world.Subsystem<engine::WorldSettings>().NameToLayer("Environment");
  auto box = [&](const Vector3& position, const Vector3& size) {
    engine::GameObject* go = world.CreateGameObject("Block");
    go->SetLayer(environment);
    go->transform().SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
  };
  box(Vector3(0.0f, -0.5f, 0.0f), Vector3(120.0f, 1.0f, 120.0f));
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f;
    box(Vector3(30.0f * std::cos(a), 1.0f, 30.0f * std::sin(a)), Vector3(6.0f, 2.0f, 6.0f));
  }
  world.Subsystem<engine::NavMesh>().Bake();
}

Vector3 Start(int i, int count) {
  const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
  const float r = 48.0f + static_cast<float>(i % 5);
  return Vector3(r * std::cos(a), 0.0f, r * std::sin(a));
}

// Enemies that walk the mesh to a gate in the middle while 100 towers choose targets among them and shoot.
class Battle {
 public:
  explicit Battle(int enemies) {
    BuildLevel(world, database);
    const int enemyLayer = world.Subsystem<engine::WorldSettings>().NameToLayer("Enemy");
    entityManager = world.CreateGameObject("Entities")->AddComponent<game::EntityManager>();
    engine::ContainerBuilder builder(world);
    builder.RegisterComponent(*entityManager).AsImplementedInterfaces<game::IEntityRegistry>().AsSelf();
    builder.RegisterInstance<game::ICharacterStatsFactory>(factory);
    resolver = builder.Build();

    profile = std::make_unique<game::DamageProfile>();
    profile->damageMultiplier = 0.0f;  // the enemies keep walking: targeting and firing cost the same
    towerAttack = MakeAttack(12.0f, 0.5f, game::CharacterType::Enemy);
    enemyAttack = MakeAttack(2.0f, 1.0f, game::CharacterType::Structure);
    enemyStats = MakeStats(game::CharacterType::Enemy, 3.0f);
    towerStats = MakeStats(game::CharacterType::Structure, 0.0f);
    towerStats->rotationSpeed = 8.0f;

    gate = &Spawn<game::PlayerOwnedUnitController>("Gate", *towerStats, Vector3(0.0f), [](engine::GameObject&) {});
    for (int i = 0; i < kTowers; ++i) {
      const Vector3 at(-18.0f + 4.0f * static_cast<float>(i % 10), 0.0f, -18.0f + 4.0f * static_cast<float>(i / 10));
      Spawn<game::PlayerOwnedUnitController>("Tower", *towerStats, at, [&](engine::GameObject& go) {
        auto* attacks = go.AddComponent<game::PlayerAttackController>();
        attacks->attacks.emplace_back(towerAttack.get());
        go.AddComponent<game::MovementController>()->attackController = attacks;
      });
    }
    for (int i = 0; i < enemies; ++i) {
      starts.push_back(Start(i, enemies));
      auto& enemy = Spawn<game::EnemyController>("Enemy", *enemyStats, starts.back(), [&](engine::GameObject& go) {
        go.SetTag("Enemy");
        go.SetLayer(enemyLayer);
        auto* body = go.AddComponent<engine::Rigidbody>();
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
    if (++frame == kFramesPerWalk) {
      frame = 0;
      for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->Warp(starts[i]);
    }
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

  template <class TEntity, class Setup>
  TEntity& Spawn(const char* name, game::BaseCharacterStats& stats, const Vector3& at, Setup&& setup) {
    engine::GameObject* go = world.CreateGameObject(name);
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
    if constexpr (std::is_same_v<TEntity, game::EnemyController>) {
      entity->Initialize(nullptr);
    } else {
      entity->Initialize();
    }
    return *entity;
  }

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
  std::vector<engine::NavMeshAgent*> agents;
  std::vector<Vector3> starts;
  int frame = 0;
};

// The same walk with the engine's agents alone: no targeting, no attacks, no towers.
class Walk {
 public:
  explicit Walk(int count) {
    BuildLevel(world, database);
    for (int i = 0; i < count; ++i) {
      engine::GameObject* go = world.CreateGameObject("Agent");
      starts.push_back(Start(i, count));
      go->transform().SetPosition(starts.back());
      auto* agent = go->AddComponent<engine::NavMeshAgent>();
      agent->SetRadius(0.4f);
      agent->SetSpeed(3.0f);
      agent->SetStoppingDistance(1.5f);
      agents.push_back(agent);
    }
    SendOff();
  }

  void Step() {
    world.Step(kFrame);
    if (++frame == kFramesPerWalk) {
      frame = 0;
      SendOff();
    }
  }

 private:
  void SendOff() {
    for (std::size_t i = 0; i < agents.size(); ++i) {
      agents[i]->Warp(starts[i]);
      agents[i]->SetDestination(Vector3(0.0f));
    }
  }

  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  std::vector<engine::NavMeshAgent*> agents;
  std::vector<Vector3> starts;
  int frame = 0;
};

void BM_CombatFrame(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)));
  for (auto _ : state) battle.Step();
}
BENCHMARK(BM_CombatFrame)->ArgName("enemies")->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_NavigationFrame(benchmark::State& state) {
  Walk walk(static_cast<int>(state.range(0)));
  for (auto _ : state) walk.Step();
}
BENCHMARK(BM_NavigationFrame)->ArgName("enemies")->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// Both side by side, one frame of each per iteration: the ratio that holds up on a busy machine.
void BM_CombatFramePaired(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Battle battle(count);
  Walk walk(count);
  bench::RunPaired(
      state, "the same agents walking without targeting", [&] { battle.Step(); }, [&] { walk.Step(); });
}
BENCHMARK(BM_CombatFramePaired)->ArgName("enemies")->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithBaselines(
      argc, argv, {{"BM_CombatFrame", "BM_NavigationFrame", "the same agents walking without targeting"}});
}
