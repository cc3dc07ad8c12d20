#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/WorldSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/math/Quat.h"
#include "engine/physics/SphereCollider.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/CharacterAnimationController.h"
#include "game/Characters/DeathSinkBehavior.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/IGroundDrop.h"
#include "game/Characters/PlayerController.h"
#include "game/GameModule.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Stats/CharacterStatsFactory.h"
#include "game/Stats/StatModifierFactory.h"
#include "game/Utility/PoolManager.h"

namespace game {
namespace {

namespace Quat = engine::Quat;

// Records where the loot was sent.
class FakeDrop : public engine::Component, public IGroundDrop {
 public:
  void Initialize(const ResourceDrop& drop) override {
    resource = drop.id ? drop.id->value : "";
    amount = drop.amount;
  }
  void FlyOutToTarget(const engine::Vector3& to, bool raised) override {
    target = to;
    raisedByCollider = raised;
  }
  template <class V>
  void Reflect(V&) {}

  std::string resource;
  int amount = 0;
  engine::Vector3 target{0.0f};
  bool raisedByCollider = false;
};

std::string ReadFixture(const std::string& path) {
  std::ifstream in(std::string(REDOUBT_FIXTURES_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped characters in a small arena: a floor and a wall on the "Environment" layer.
class ArenaTest : public testing::Test {
 protected:
  ArenaTest() {
    database.types().RegisterComponent<FakeDrop>("FakeDrop");
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
    world.CreateScene("Arena");
    auto& arena = dynamic_cast<engine::Template&>(
        database.LoadFromJson("tests/arena", engine::Json::parse(ReadFixture("game/characters/templates/arena.json"))));
    drop = &dynamic_cast<engine::Template&>(database.LoadFromJson(
        "tests/drop",
        engine::Json::parse(R"({"$type": "Template", "root": {"components": [{"$type": "FakeDrop"}]}})")));
    poolManager = world.CreateGameObject("Pools")->AddComponent<PoolManager>();
    entityManager = world.CreateGameObject("Entities")->AddComponent<EntityManager>();
    engine::ContainerBuilder builder(world);
    builder.RegisterComponent(*poolManager);
    builder.RegisterComponent(*entityManager).AsImplementedInterfaces<IEntityRegistry>().AsSelf();
    builder.RegisterInstance<ICharacterStatsFactory>(factory);
    resolver = builder.Build();
    resolver->Inject(*poolManager);
    resolver->Instantiate(arena, engine::Vector3(0.0f), Quat::identity(), nullptr);
    world.StepFrames(1, 0.02f);
  }

  EnemyController& Enemy(const char* kind, const engine::Vector3& at) {
    auto& prefab = database.Load<engine::Template>(std::string("templates/enemy_") + kind);
    auto* enemy = poolManager->Get(prefab, at, Quat::identity()).GetComponent<EnemyController>();
    enemy->groundDropPrefab = drop;
    enemy->Initialize(nullptr);
    return *enemy;
  }

  std::vector<FakeDrop*> Drops() { return world.FindObjectsByType<FakeDrop>(); }

  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  CharacterStatsFactory factory{std::make_shared<StatModifierFactory<>>()};
  engine::Template* drop = nullptr;
  PoolManager* poolManager = nullptr;
  EntityManager* entityManager = nullptr;
  std::shared_ptr<engine::Resolver> resolver;
};

TEST_F(ArenaTest, AMeleeEnemyLivesDiesDropsItsLootAndComesBackFresh) {
  auto& playerPrefab = database.Load<engine::Template>("templates/player");
  auto& player = resolver->Instantiate(engine::TemplateRef<PlayerController>(&playerPrefab), {0, 0, -3},
                                       Quat::identity(), nullptr);
  player.Initialize();
  ASSERT_EQ(entityManager->GetPlayer(), &player);

  EnemyController& enemy = Enemy("melee", {2, 0, 0});
  world.StepFrames(1, 0.02f);
  auto* health = enemy.GetComponent<BaseHealthController>();
  auto* animation = enemy.GetComponent<CharacterAnimationController>();
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 40.0f);
  EXPECT_FLOAT_EQ(animation->GetDeathDuration(), 1.5f);
  EXPECT_EQ(entityManager->GetEnemies().size(), 1u);

  health->TakeDamage(25.0f);
  health->TakeDamage(25.0f);
  EXPECT_TRUE(health->IsDead());
  EXPECT_TRUE(entityManager->GetEnemies().empty());
  EXPECT_EQ(player.Stats()->CurrentExperience(), 10) << "20 needed for the player's first level";
  EXPECT_TRUE(enemy.GetComponent<engine::Animator>()->GetTrigger("death"));

  const std::vector<FakeDrop*> drops = Drops();
  ASSERT_EQ(drops.size(), 2u) << "a loot line of 2 is two drops of 1";
  for (FakeDrop* d : drops) {
    EXPECT_EQ(d->resource, "wood");
    EXPECT_EQ(d->amount, 1);
    EXPECT_NEAR(d->target.y, 0.0f, 1e-3f) << "landed on the floor's top";
    EXPECT_LE(glm::length(engine::Vector2(d->target.x - 2.0f, d->target.z)), 2.0f + 1e-4f);
    EXPECT_TRUE(d->raisedByCollider);
  }

  world.StepFrames(80, 0.02f);  // the 1.5 s death clip
  ASSERT_FALSE(enemy.gameObject().activeSelf());
  EnemyController& again = Enemy("melee", {-2, 0, 0});
  ASSERT_EQ(&again, &enemy);
  world.StepFrames(50, 0.02f);
  EXPECT_FALSE(health->IsDead());
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 40.0f);
  EXPECT_EQ(again.gameObject().layer(), world.Subsystem<engine::WorldSettings>().NameToLayer("Enemy"));
  EXPECT_NEAR(again.transform().position().y, 0.0f, 1e-4f) << "no sink of the earlier life";
  EXPECT_EQ(entityManager->GetEnemies(), (std::vector<EnemyController*>{&again}));

  Enemy("ranged", {0, 0, 3}).GetBaseHealthController()->TakeDamage(25.0f);
  EXPECT_EQ(player.Stats()->Level(), 1) << "10 + 15 experience pays for the first level";
  EXPECT_EQ(player.Stats()->CurrentExperience(), 5);
  EXPECT_FLOAT_EQ(player.GetBaseHealthController()->MaxHealth(), 220.0f);
}

TEST_F(ArenaTest, LootOverTheEdgeFliesToTheProbePoint) {
  EnemyController& enemy = Enemy("ranged", {100, 0, 100});
  enemy.GetBaseHealthController()->Die();
  const std::vector<FakeDrop*> drops = Drops();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_FLOAT_EQ(drops[0]->target.y, 3.0f);
}

TEST_F(ArenaTest, TheRangedEnemysClipsComeFromItsOverrides) {
  EnemyController& enemy = Enemy("ranged", {0, 0, 0});
  world.StepFrames(1, 0.02f);
  auto* animation = enemy.GetComponent<CharacterAnimationController>();
  EXPECT_FLOAT_EQ(animation->GetAttackDuration(), 0.8f);
  EXPECT_FLOAT_EQ(animation->GetDeathDuration(), 1.1f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Counts what touches a trigger volume.
class TouchCounter : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++touching; }
  void OnTriggerExit(engine::Collider&) override { --touching; }
  template <class V>
  void Reflect(V&) {}
  int touching = 0;
};

TEST_F(ArenaTest, AReleasedCharacterLeavesEveryTriggerItTouched) {
  engine::GameObject* zone = world.CreateGameObject("Zone");
  auto* volume = zone->AddComponent<engine::SphereCollider>();
  volume->SetIsTrigger(true);
  volume->SetRadius(3.0f);
  auto* counter = zone->AddComponent<TouchCounter>();
  EnemyController& enemy = Enemy("melee", {1, 0.5f, 0});
  world.StepFrames(3, 0.02f);
  ASSERT_EQ(counter->touching, 1);
  enemy.GetBaseHealthController()->Die();
  world.StepFrames(80, 0.02f);  // dead, then released with its death clip
  ASSERT_FALSE(enemy.gameObject().activeSelf());
  EXPECT_EQ(counter->touching, 0);
}

}  // namespace
}  // namespace game
