/*
 * Measures what a frame of game projectiles costs over a crowd of enemies, against as many rigid
 * bodies moved by physics alone. Level builds the scene by hand: floor, pooled services, injected
 * enemies, an owning tower and the firing points. Barrage and PlainBodies each hold a Level of
 * their own and follow one pattern: the constructor launches the shots, and Step advances the
 * world by a frame, then replaces what is spent. Both pick firing points and targets with the same
 * arithmetic, which keeps the two loads alike. The benchmarks do all building before the timed
 * loop.
 */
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
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Characters/AttackTargetInfo.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/IProjectileFactory.h"
#include "game/Characters/IVFXFactory.h"
#include "game/Characters/PlayerOwnedUnitController.h"
#include "game/Characters/ProjectileAttack.h"
#include "game/Characters/ProjectileFactory.h"
#include "game/Characters/VFXFactory.h"
#include "game/GameModule.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Stats/BaseCharacterStats.h"
#include "game/Stats/CharacterStatsFactory.h"
#include "game/Stats/StatModifierFactory.h"
#include "game/Utility/GameObjectPool.h"
#include "game/Utility/PoolManager.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kInFlight = 300;
// A multiple of the three attacks, so shot % 30 and shot % 3 move in step: source 4 fires attack 1
// every time.
constexpr int kSources = 30;

// Enemies on a 40 x 25 grid, 2.5 m apart, standing on a floor on "Environment"; sources in a row to the south.
Vector3 EnemyAt(int i) {
  // The integer division gives the row: enemy 41 is column 1 of row 1, at (-46.25, 0, 2.5). Full
  // rows run from -48.75 to 48.75, centred on x = 0.
  return Vector3(-48.75f + 2.5f * static_cast<float>(i % 40), 0.0f, 2.5f * static_cast<float>(i / 40));
}
Vector3 SourceAt(int i) { return Vector3(-45.0f + 3.0f * static_cast<float>(i), 3.0f, -6.0f); }

// A level of enemies with health (an EnemyController each, on the "Enemy" layer) and a floor.
class Level {
 public:
  explicit Level(int enemies) {
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
    world.CreateScene("Level");
    engine::GameObject* floor = world.CreateGameObject("Floor");
    floor->SetLayer(world.Subsystem<engine::WorldSettings>().NameToLayer("Environment"));
    floor->SetTag("Floor");
    // The box is 1 m thick, so a centre at y = -0.5 puts its top at y = 0, the height the enemies
    // are placed at. At 140 m a side it reaches from z = -40 to 100, under the tower as well as
    // the crowd.
    floor->transform().SetPosition(Vector3(0.0f, -0.5f, 30.0f));
    floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(140.0f, 1.0f, 140.0f));

    poolManager = world.CreateGameObject("Pools")->AddComponent<game::PoolManager>();
    entityManager = world.CreateGameObject("Entities")->AddComponent<game::EntityManager>();
    engine::ContainerBuilder builder(world);
    builder.RegisterComponent(*poolManager);
    builder.RegisterComponent(*entityManager).AsImplementedInterfaces<game::IEntityRegistry>().AsSelf();
    builder.RegisterInstance<game::ICharacterStatsFactory>(factory);
    builder.Register<game::ProjectileFactory>().As<game::IProjectileFactory>();
    builder.Register<game::VFXFactory>().As<game::IVFXFactory>();
    resolver = builder.Build();
    // The pool manager was created before there was a container, so its dependencies have to be
    // injected by hand once Build has run.
    resolver->Inject(*poolManager);

    enemyStats.characterType = game::CharacterType::Enemy;
    enemyStats.health = 1.0e6f;  // nobody dies: the same crowd all run long
    towerStats.characterType = game::CharacterType::Structure;
    towerStats.health = 1.0e6f;
    towerStats.damage = 1.0f;
    const int enemyLayer = world.Subsystem<engine::WorldSettings>().NameToLayer("Enemy");
    for (int i = 0; i < enemies; ++i) {
      engine::GameObject* go = world.CreateGameObject("Enemy");
      // Kept inactive until the stats, the health controller and the services are in place, so
      // whatever runs on activation finds a complete enemy. Initialize comes last, after
      // activation.
      go->SetActive(false);
      go->SetTag("Enemy");
      go->SetLayer(enemyLayer);
      go->transform().SetPosition(EnemyAt(i));
      auto* body = go->AddComponent<engine::Rigidbody>();
      // A kinematic body is not pushed by forces or contacts, so the enemies hold their grid
      // places and the targets stay the same from frame to frame.
      body->SetIsKinematic(true);
      body->SetUseGravity(false);
      go->AddComponent<engine::CapsuleCollider>();
      auto* health = go->AddComponent<game::BaseHealthController>();
      auto* enemy = go->AddComponent<game::EnemyController>();
      // All enemies point at the one enemyStats inside this Level, so the Level must stay at its
      // address while they live; both benchmark classes build it in place as a member.
      enemy->baseCharacterStats = &enemyStats;
      enemy->baseHealthController = health;
      resolver->InjectGameObject(*go);
      go->SetActive(true);
      enemy->Initialize(nullptr);
      targets.push_back(&go->transform());
    }
    engine::GameObject* tower = world.CreateGameObject("Tower");
    tower->SetActive(false);
    tower->transform().SetPosition(Vector3(0.0f, 0.0f, -30.0f));
    auto* health = tower->AddComponent<game::BaseHealthController>();
    owner = tower->AddComponent<game::PlayerOwnedUnitController>();
    owner->baseCharacterStats = &towerStats;
    owner->baseHealthController = health;
    resolver->InjectGameObject(*tower);
    tower->SetActive(true);
    owner->Initialize();
    for (int i = 0; i < kSources; ++i) {
      engine::GameObject* source = world.CreateGameObject("Source");
      source->transform().SetPosition(SourceAt(i));
      sources.push_back(&source->transform());
    }
  }

  // Declaration order matters: members are destroyed in reverse, so the resolver handle is
  // released before the factory and the world it was built from. The raw pointers further down
  // refer to objects created in the world and are of use only as long as it lives.
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  game::CharacterStatsFactory factory{std::make_shared<game::StatModifierFactory<>>()};
  game::BaseCharacterStats enemyStats;
  game::BaseCharacterStats towerStats;
  game::PoolManager* poolManager = nullptr;
  game::EntityManager* entityManager = nullptr;
  std::shared_ptr<engine::Resolver> resolver;
  game::PlayerOwnedUnitController* owner = nullptr;
  std::vector<engine::Transform*> targets;
  std::vector<engine::Transform*> sources;
};

// 300 shots of the shipped tower attacks kept in flight over 1,000 enemies: straight bolts, ballistic shells
// with their markers, chaining sparks; each hit deals damage, shows its effect and may chain; shots that land
// or expire go back to their pools and are fired again.
class Barrage {
 public:
  explicit Barrage(int enemies) : level(enemies) {
    for (const char* path : {"attacks/tower_bolt", "attacks/tower_blast", "attacks/tower_chain"}) {
      // The cast is to a reference, so an asset of another attack type throws std::bad_cast here
      // instead of failing later. The list keeps pointers to the database's own objects, not
      // copies.
      auto& attack = dynamic_cast<game::ProjectileAttack&>(level.database.Load<game::Attack>(path));
      attack.ResolveServices(*level.resolver);
      attacks.push_back(&attack);
    }
    while (InFlight() < kInFlight) Fire();
  }

  void Step() {
    // Advance first, then top up: the step is what frees projectiles, and refilling afterwards
    // means the next frame starts with at least 300 in the air. The loop ends only when InFlight
    // sees the new shots, so Trigger has to make them active in their pools at once.
    level.world.Step(kFrame);
    while (InFlight() < kInFlight) Fire();
  }

  // Health taken from the crowd so far: one per hit, splash included.
  double DamageDealt() const {
    // The 1.0e6 below repeats enemyStats.health from Level, and the count of one per hit rests on
    // towerStats.damage being 1; change either there and this sum has to follow.
    double dealt = 0.0;
    for (engine::Transform* target : level.targets)
      dealt += 1.0e6 - target->GetComponent<game::BaseHealthController>()->CurrentHealth();
    return dealt;
  }

  int InFlight() const {
    int count = 0;
    for (const game::ProjectileAttack* attack : attacks) {
      // A prefab without a pool yet counts as zero, which is the state the constructor's first
      // check may meet. The attacks need different prefabs, since a shared pool would be added
      // once for each of them.
      if (auto pool = level.poolManager->FindPool(*attack->projectilePrefab)) count += pool->countActive();
    }
    return count;
  }

 private:
  void Fire() {
    const int shot = next++;
    game::ProjectileAttack& attack = *attacks[static_cast<std::size_t>(shot % 3)];
    // The stride spreads neighbouring shots over the crowd: with 1,000 enemies shot 1 aims at
    // enemy 919 and shot 2 at enemy 838, and the first 1,000 shots hit upon each enemy once. The
    // crowd must not be empty, as its size is the divisor.
    engine::Transform& target = *level.targets[static_cast<std::size_t>((shot * 7919) % level.targets.size())];
    game::AttackTargetInfo info;
    info.controller = target.GetComponent<game::EntityController>();
    info.attackTarget = &target;
    // Declared rather than tested: Fire makes no visibility check of its own.
    info.isInLineOfSight = true;
    attack.Trigger(*level.sources[static_cast<std::size_t>(shot % kSources)], level.owner, info);
  }

  // Must come before the attacks, whose pointers lead into this level's database.
  Level level;
  std::vector<game::ProjectileAttack*> attacks;
  int next = 0;
};

// The baseline: the same level, and 300 bodies of the same shapes flown by plain physics (trigger spheres
// with rigid bodies, a third under gravity) and relaunched when their time is up; no projectile layer.
class PlainBodies {
 public:
  explicit PlainBodies(int enemies) : level(enemies) {
    for (int i = 0; i < kInFlight; ++i) {
      engine::GameObject* go = level.world.CreateGameObject("Body");
      auto* body = go->AddComponent<engine::Rigidbody>();
      body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
      auto* sphere = go->AddComponent<engine::SphereCollider>();
      // A trigger reports overlaps but is not deflected by them, so a body flies on through the
      // crowd until its age brings it back.
      sphere->SetIsTrigger(true);
      sphere->SetRadius(0.25f);
      // Both vectors need their entry for i before Launch runs, because it writes to the body and
      // resets the age by index.
      bodies.push_back(body);
      ages.push_back(0.0f);
      Launch(i);
    }
  }

  void Step() {
    level.world.Step(kFrame);
    for (int i = 0; i < kInFlight; ++i) {
      ages[static_cast<std::size_t>(i)] += kFrame;
      // All ages start together and grow by the same amount, so the 300 bodies are relaunched in
      // the same step, about every 36 frames. A straight one has covered some 10.8 m by then.
      if (ages[static_cast<std::size_t>(i)] >= 0.6f) Launch(i);
    }
  }

 private:
  void Launch(int i) {
    const int shot = next++;
    const Vector3 from = SourceAt(shot % kSources);
    const Vector3 to = level.targets[static_cast<std::size_t>((shot * 7919) % level.targets.size())]->position();
    engine::Rigidbody& body = *bodies[static_cast<std::size_t>(i)];
    body.transform().SetPosition(from);
    // Remainder 1 is the slot tower_blast has in Barrage's list, so the lobbed third here matches
    // the ballistic third there.
    const bool lobbed = shot % 3 == 1;
    body.SetUseGravity(lobbed);
    // Height is left out so that a lob has exactly 8 m/s along the ground whatever the drop, with
    // 6 m/s upwards added on top. The sources stand at z = -6 and the enemies at z = 0 or beyond,
    // so the vector has length to normalize.
    const Vector3 flat = glm::normalize(Vector3(to.x - from.x, 0.0f, to.z - from.z));
    body.SetVelocity(lobbed ? flat * 8.0f + Vector3(0.0f, 6.0f, 0.0f) : glm::normalize(to - from) * 18.0f);
    ages[static_cast<std::size_t>(i)] = 0.0f;
  }

  Level level;
  std::vector<engine::Rigidbody*> bodies;
  std::vector<float> ages;
  int next = 0;
};

void BM_ProjectileFrame(benchmark::State& state) {
  Barrage barrage(static_cast<int>(state.range(0)));
  for (auto _ : state) barrage.Step();
  state.counters["in_flight"] = barrage.InFlight();
  // A fresh Barrage is built for each call, so its damage total and the iteration count cover the
  // same frames, and their quotient is hits per frame.
  state.counters["hits/frame"] = barrage.DamageDealt() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProjectileFrame)->ArgName("enemies")->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PlainBodiesFrame(benchmark::State& state) {
  PlainBodies bodies(static_cast<int>(state.range(0)));
  for (auto _ : state) bodies.Step();
}
BENCHMARK(BM_PlainBodiesFrame)->ArgName("enemies")->Arg(1000)->Unit(benchmark::kMillisecond);

// Both side by side, one frame of each per iteration: the ratio that holds up on a busy machine.
void BM_ProjectileFramePaired(benchmark::State& state) {
  // One count feeds both sides to keep the crowds equal. Each side has its own world, so stepping
  // one does not advance the other.
  const int count = static_cast<int>(state.range(0));
  Barrage barrage(count);
  PlainBodies bodies(count);
  bench::RunPaired(
      state, "the same bodies flown by plain physics", [&] { barrage.Step(); }, [&] { bodies.Step(); });
}
BENCHMARK(BM_ProjectileFramePaired)->ArgName("enemies")->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The pair is matched by name in plain strings, so renaming either benchmark function means
  // changing it here too.
  return bench::RunWithBaselines(
      argc, argv, {{"BM_ProjectileFrame", "BM_PlainBodiesFrame", "the same bodies flown by plain physics"}});
}
