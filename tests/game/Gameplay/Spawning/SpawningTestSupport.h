#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "engine/reflect/Json.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/EnemyFactory.h"
#include "game/Characters/EntityController.h"
#include "game/Characters/IGroundDrop.h"
#include "game/GameModule.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayLifetimeScope.h"
#include "game/Gameplay/Spawning/SpawnLocation.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Spawning/WaveConfig.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Stats/CharacterStatsFactory.h"
#include "game/Stats/StatModifierFactory.h"
#include "game/Utility/PoolManager.h"
#include "tests/game/Characters/FakeDrop.h"

namespace game::test {

// A stronghold piece that portals aim their enemies at.
class Gate : public EntityController {
 public:
  template <class V>
  void Reflect(V&) {}
};

// A level over the shipped content: its GameplayLifetimeScope, the pools, the registry, the wave manager and
// the spawn-location list. Portals and gates are added before Start() lets the level wake.
class SpawningLevel {
 public:
  SpawningLevel() {
    database.types().RegisterComponent<FakeDrop>("FakeDrop");
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
    world.CreateScene("Level");
    drop = &dynamic_cast<engine::Template&>(database.LoadFromJson(
        "tests/drop",
        engine::Json::parse(R"({"$type": "Template", "root": {"components": [{"$type": "FakeDrop"}]}})")));
    managers = world.CreateGameObject("Managers");
    managers->SetActive(false);
    poolManager = managers->AddComponent<PoolManager>();
    entityManager = managers->AddComponent<EntityManager>();
    waveManager = managers->AddComponent<WaveManager>();
    spawnLocations = managers->AddComponent<SpawnLocationList>();
  }

  const WaveConfig& Config(const std::string& json) {
    return dynamic_cast<const WaveConfig&>(
        database.LoadFromJson("tests/waves" + std::to_string(++configs), engine::Json::parse(json)));
  }

  // An entity standing for a stronghold piece; an inactive one is alive but switched off.
  Gate& MakeGate(const std::string& name, bool active = true) {
    engine::GameObject* object = world.CreateGameObject(name);
    auto* health = object->AddComponent<BaseHealthController>();
    health->destroyOnDeath = false;
    auto* gate = object->AddComponent<Gate>();
    gate->baseHealthController = health;
    object->SetActive(active);
    return *gate;
  }

  // The shipped portal at `at`, aimed at `gate`, appended to the level's list.
  SpawnLocation& MakePortal(const std::string& name, const engine::Vector3& at, Gate* gate) {
    engine::GameObject& portal = database.Load<engine::Template>("templates/portal").InstantiateHeld(world);
    portal.SetName(name);
    portal.transform().SetPositionAndRotation(at, engine::Quat::identity());
    auto* location = portal.GetComponent<SpawnLocation>();
    location->mainTarget = gate;
    portal.ReleaseLifecycle();
    spawnLocations->spawnLocations.emplace_back(location);
    return *location;
  }

  // Builds the level's scope, then lets the managers wake.
  void Start(const WaveConfig* config) {
    waveManager->waveConfig = const_cast<WaveConfig*>(config);
    engine::GameObject* scopeObject = world.CreateGameObject("Scope");
    scopeObject->SetActive(false);
    scope = scopeObject->AddComponent<GameplayLifetimeScope>();
    if (parentScope != nullptr) scope->SetParent(parentScope);
    if (configureScope) configureScope(*scope);
    scopeObject->SetActive(true);
    managers->SetActive(true);
  }

  // Through the health component, as a tower would.
  void Kill(EnemyController* enemy) {
    enemy->groundDropPrefab = drop;
    enemy->GetBaseHealthController()->TakeDamage(1000.0f);
  }

  void Frames(int count, float dt = 0.1f) { world.StepFrames(count, dt); }

  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  engine::Template* drop = nullptr;
  engine::GameObject* managers = nullptr;
  PoolManager* poolManager = nullptr;
  EntityManager* entityManager = nullptr;
  WaveManager* waveManager = nullptr;
  SpawnLocationList* spawnLocations = nullptr;
  GameplayLifetimeScope* scope = nullptr;
  // The application scope above the level, when a test gives one.
  engine::LifetimeScope* parentScope = nullptr;
  // Sets the scope's editor fields before it is built.
  std::function<void(GameplayLifetimeScope&)> configureScope;
  int configs = 0;
};

}  // namespace game::test
