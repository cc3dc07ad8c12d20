/*
 * Gives the character tests a ready world: fixture assets, project settings, a scene, pool, entity
 * and resource managers, and a resolver that injects them. Tests make base stats with Base, turn
 * them into live stats with Stats and hand those to the components they build. The constructor
 * applies the settings first and builds the resolver last, once the components it registers exist.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "game/GameModule.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Stats/BaseCharacterStats.h"
#include "game/Stats/CharacterStatsFactory.h"
#include "game/Stats/StatModifierFactory.h"
#include "game/Stats/StatUpgradeSO.h"
#include "game/Utility/PoolManager.h"
#include "tests/game/Stats/StatsTestAssets.h"

namespace game::test {

// A world with the characters' fixture content and layers, a pool manager and a run wallet in its scope (the
// shipped towers carry their level-up zones), and base stats made in code.
class CharacterWorld {
 public:
  CharacterWorld() : database(std::string(REDOUBT_FIXTURES_DIR) + "/game/characters", game::GameContent()) {
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
    world.CreateScene("Level");
    poolObject = world.CreateGameObject("Pools");
    poolManager = poolObject->AddComponent<PoolManager>();
    entityManager = world.CreateGameObject("Entities")->AddComponent<EntityManager>();
    auto* resources = world.CreateGameObject("Resources")->AddComponent<ResourceManager>();
    engine::ContainerBuilder builder(world);
    builder.RegisterComponent(*poolManager);
    builder.RegisterComponent(*entityManager).AsImplementedInterfaces<IEntityRegistry>().AsSelf();
    builder.RegisterComponent(*resources);
    builder.RegisterInstance<ICharacterStatsFactory>(factory);
    resolver = builder.Build();
    // The pool manager was created before there was a resolver, so it receives its dependencies
    // here, after the build.
    resolver->Inject(*poolManager);
  }

  // Base stats with a level table: each entry is the Health added by reaching that level (levels 1, 2, ...),
  // each level needing `experiencePerLevel`.
  BaseCharacterStats& Base(float health, std::vector<float> healthPerLevel = {}, int experiencePerLevel = 10) {
    // For example, Base(100, {20, 5}) gives 100 health, with 20 added at level 1 and 5 at level 2,
    // each costing 10 experience. Without the list the level table is still there, but empty.
    BaseCharacterStats& base = assets.Make<BaseCharacterStats>();
    base.SetName("grunt");
    base.health = health;
    CharacterLevelUpgradesSO& table = assets.Make<CharacterLevelUpgradesSO>();
    int level = 1;
    for (const float added : healthPerLevel) {
      StatUpgradeSO& upgrade = assets.Make<StatUpgradeSO>();
      StatUpgrade line;
      line.statType = StatType::Health;
      line.operatorType = OperatorType::Add;
      line.value = added;
      upgrade.upgrades.push_back(line);
      CharacterLevelUpgrade row;
      row.level = level++;
      row.experienceRequired = experiencePerLevel;
      row.statUpgrade = &upgrade;
      table.levelUpgrades.push_back(row);
    }
    base.characterLevelUpgrades = &table;
    return base;
  }

  std::shared_ptr<CharacterStats> Stats(BaseCharacterStats& base) {
    // A new mediator per call keeps two characters made from the same base from sharing one.
    return factory.Create(std::make_unique<StatsMediator<>>(), &base);
  }

  engine::Template& MakeTemplate(const std::string& path, const std::string& root) {
    // The root argument is pasted in as raw JSON, so it must be a complete value, braces included.
    // The reference cast throws std::bad_cast if the loaded asset is not a Template.
    return dynamic_cast<engine::Template&>(
        database.LoadFromJson(path, engine::Json::parse(R"({"$type": "Template", "root": )" + root + "}")));
  }

  // Members are destroyed in reverse order, so the database outlives the world that was set up
  // from it, and the resolver pointer is released first.
  engine::AssetDatabase database;
  engine::EngineWorld world;
  TestAssets assets;
  CharacterStatsFactory factory{std::make_shared<StatModifierFactory<>>()};
  engine::GameObject* poolObject = nullptr;
  PoolManager* poolManager = nullptr;
  EntityManager* entityManager = nullptr;
  std::shared_ptr<engine::Resolver> resolver;
};

}  // namespace game::test
