#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Template.h"
#include "engine/assets/WorldSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/Json.h"
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayLifetimeScope.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Spawning/WaveConfig.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Towers/TowerDataCollection.h"
#include "game/Gameplay/Zones/UpgradeZone.h"
#include "game/Managers/SoundManager.h"
#include "game/UI/ResourceDisplay.h"
#include "game/Utility/PoolManager.h"
#include "tests/game/Gameplay/Spawning/SpawningTestSupport.h"

namespace game::test {

inline std::string ReadZoneFixture(const std::string& name) {
  std::ifstream in(std::string(REDOUBT_FIXTURES_DIR) + "/game/zones/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The zones' fixture content under "tests/zones/", over the shipped content, in dependency order.
inline void LoadZoneFixtures(engine::AssetDatabase& database) {
  for (const char* name : {"archer_type", "cannon_type", "unit_upgrade", "unit_levels", "unit_stats", "unit", "tower",
                           "archer", "cannon", "catalogue", "waves", "card", "gameplay_window", "level"}) {
    database.LoadFromJson(std::string("tests/zones/") + name, engine::Json::parse(ReadZoneFixture(name)));
  }
}

// A level with the real level scope (run wallet, registry, waves, pools, the fixture's tower catalogue, and
// the run's counted pause on a run manager that never starts) under an application scope with the sound
// manager, and a bare player: a capsule tagged "Player" that tests move in and out of zones.
class ZoneWorld : public SpawningLevel {
 public:
  static constexpr float kFrame = 0.25f;

  // With the fixture's catalogue unless another is named.
  explicit ZoneWorld(const std::string& catalogue = "tests/zones/catalogue") {
    LoadZoneFixtures(database);
    engine::GameObject* app = world.CreateGameObject("App");
    app->SetActive(false);
    soundManager = app->AddComponent<SoundManager>();
    appScope = app->AddComponent<engine::LifetimeScope>();
    appScope->SetConfigure([this](engine::ContainerBuilder& builder) { builder.RegisterComponent(*soundManager); });
    app->SetActive(true);

    resources = managers->AddComponent<ResourceManager>();
    // Switched off, so no level start runs; its pause counter works all the same.
    engine::GameObject* run = world.CreateGameObject("Run");
    run->SetActive(false);
    loop = run->AddComponent<GameplayLoopManager>();
    parentScope = appScope;
    TowerDataCollection* towers = &database.Load<TowerDataCollection>(catalogue);
    configureScope = [towers](GameplayLifetimeScope& scope) { scope.towerDataCollection = towers; };
    SpawningLevel::Start(&waveConfig);
    resolver = scope->sharedContainer();

    player = world.CreateGameObject("Player");
    player->SetTag(UpgradeZone::kPlayerTag);
    player->SetLayer(world.Subsystem<engine::WorldSettings>().NameToLayer("Player"));
    player->AddComponent<engine::CharacterController>();
    Leave();
  }

  // A zone of kind Z with a trigger box and a price label, not yet injected or started.
  template <class Z>
  Z& MakeZone(const std::string& name, const engine::Vector3& at) {
    engine::GameObject* object = world.CreateGameObject(name);
    object->SetActive(false);
    object->transform().SetPosition(at);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({2.0f, 2.0f, 2.0f});
    Z* zone = object->AddComponent<Z>();
    engine::GameObject* label = world.CreateGameObject(name + "Price");
    label->transform().SetParent(&object->transform(), false);
    auto* display = label->AddComponent<ResourceDisplay>();
    display->text = label->AddComponent<engine::Text>();
    zone->resourceDisplay = display;
    return *zone;
  }

  using SpawningLevel::Start;
  // Injected, shown, then both start phases, as the level start runs them.
  void Start(UpgradeZone& zone) {
    resolver->InjectGameObject(zone.gameObject());
    zone.gameObject().SetActive(true);
    zone.Initialize();
    zone.RefreshAfterDataLoad();
  }

  // An instance of a fixture template through the level's resolver, after its phase 1.
  template <class T>
  T& Make(const std::string& path, const engine::Vector3& at) {
    auto& prefab = database.Load<engine::Template>(path);
    T& made = *resolver->Instantiate(prefab, at, engine::Quat::identity()).template GetComponent<T>();
    made.Initialize();
    return made;
  }

  void Enter(const UpgradeZone& zone) { player->transform().SetPosition(zone.transform().position()); }
  void Leave() { player->transform().SetPosition({50.0f, 0.0f, 50.0f}); }
  void Frames(int count, float dt = kFrame) { world.StepFrames(count, dt); }

  void Give(const std::string& resource, int amount) { resources->AddResource(resource, amount); }
  int Held(const std::string& resource) const { return resources->Wallet()->GetItemAmount(resource); }
  static std::string Price(const UpgradeZone& zone) {
    const auto* display = dynamic_cast<const ResourceDisplay*>(zone.resourceDisplay.Get());
    return display != nullptr && display->text ? display->text->text() : std::string("<no label>");
  }

  SoundManager* soundManager = nullptr;
  engine::LifetimeScope* appScope = nullptr;
  WaveConfig waveConfig;
  ResourceManager* resources = nullptr;
  GameplayLoopManager* loop = nullptr;
  std::shared_ptr<engine::Resolver> resolver;
  engine::GameObject* player = nullptr;
};

}  // namespace game::test
