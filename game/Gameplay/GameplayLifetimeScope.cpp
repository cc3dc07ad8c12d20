/*
 * Fills the level's dependency container. Configure registers managers that already sit in the
 * scene, then the editor references that are set, then factories and event channels. Consumers
 * such as GameplayLoopManager and GameplayAnalyticsListener later resolve these types, so the type
 * a service is registered under decides who can find it. An editor reference left empty is not
 * registered, and a lookup for it finds nothing in this scope.
 */
#include "game/Gameplay/GameplayLifetimeScope.h"

#include <memory>

#include "game/Characters/EnemyFactory.h"
#include "game/Characters/IEnemyFactory.h"
#include "game/Characters/IEntityRegistry.h"
#include "game/Characters/IProjectileFactory.h"
#include "game/Characters/IResourceManager.h"
#include "game/Characters/IVFXFactory.h"
#include "game/Characters/PlayerController.h"
#include "game/Characters/ProjectileFactory.h"
#include "game/Characters/UpgradeFeedbackEventChannel.h"
#include "game/Characters/VFXFactory.h"
#include "game/Events/HighlightGatherableResourcesChannel.h"
#include "game/Events/TowerChoiceRequestedChannel.h"
#include "game/Events/WaveStartedEventChannel.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayAnalyticsListener.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/Gathering/GathererFactory.h"
#include "game/Gameplay/Gathering/GatheringManager.h"
#include "game/Gameplay/Gathering/GatheringService.h"
#include "game/Gameplay/Gathering/IGathererFactory.h"
#include "game/Gameplay/IPauseCounter.h"
#include "game/Gameplay/ITutorialManager.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Spawning/WaveSpawnerFactory.h"
#include "game/Stats/CharacterStatsFactory.h"
#include "game/Stats/GatheringBuildingStatsFactory.h"
#include "game/Stats/ICharacterStatsFactory.h"
#include "game/Stats/IGatheringBuildingStatsFactory.h"
#include "game/Stats/IResourceGenerationBuildingStatsFactory.h"
#include "game/Stats/IStatModifierFactory.h"
#include "game/Stats/IStrongholdStatsFactory.h"
#include "game/Stats/ResourceGenerationBuildingStatsFactory.h"
#include "game/Stats/StatModifierFactory.h"
#include "game/Stats/StrongholdStatsFactory.h"
#include "game/Utility/PoolManager.h"

namespace game {

// Optional: only a level with a tutorial manager on an active object has one; the others leave it empty.
void GameplayLifetimeScope::RegisterTutorialManager(engine::ContainerBuilder& builder) {
  // The tutorial manager registers itself through RegisterWith, so this scope needs no knowledge
  // of its concrete class.
  if (auto* tutorial = builder.FindInLoadedScenes<ITutorialManager>()) tutorial->RegisterWith(builder);
}

void GameplayLifetimeScope::Configure(engine::ContainerBuilder& builder) {
  // Registered under two types: code that knows only IResourceManager and code that asks for
  // ResourceManager itself, as GameplayLoopManager does, both find it.
  builder.RegisterComponentInHierarchy<ResourceManager>().As<IResourceManager>().AsSelf();
  // Characters sit below the registry and reach it through IEntityRegistry.
  builder.RegisterComponentInHierarchy<EntityManager>().As<IEntityRegistry>().AsSelf();
  builder.RegisterComponentInHierarchy<GameplayAnalyticsListener>();
  // As itself only: the level start runs when the engine starts the component, never from the container.
  builder.RegisterComponentInHierarchy<GameplayLoopManager>().As<IPauseCounter>().AsSelf();
  // The level's registry of resource nodes and storages.
  builder.RegisterComponentInHierarchy<GatheringManager>();
  builder.RegisterComponentInHierarchy<PoolManager>();
  // GameplayAnalyticsListener requires this one through Resolve, while GameplayLoopManager asks
  // with TryResolve and can start without it.
  builder.RegisterComponentInHierarchy<WaveManager>();
  builder.RegisterComponentInHierarchy<SpawnLocationList>();
  if (placementStrategy) builder.RegisterInstance(*placementStrategy);
  RegisterTutorialManager(builder);
  // What is registered is the template wrapped in a TemplateRef, not a player. GameplayLoopManager
  // resolves exactly this wrapper type and instantiates the player from it; if the field is empty
  // it logs an error and spawns nobody.
  if (player) builder.RegisterInstance(std::make_shared<engine::TemplateRef<PlayerController>>(player));
  if (gatherer) builder.RegisterInstance(std::make_shared<engine::TemplateRef<GatheringService>>(gatherer));

  // Tower slots: the catalogue their towers are built from.
  if (towerDataCollection) builder.RegisterInstance(*towerDataCollection);

  // From here on the factories are registered under their interfaces alone, so asking for a
  // concrete factory class does not match these entries.
  builder.Register<WaveSpawnerFactory>().As<IWaveSpawnerFactory>();
  builder.Register<StrongholdStatsFactory>().As<IStrongholdStatsFactory>();
  builder.Register<CharacterStatsFactory>().As<ICharacterStatsFactory>();
  builder.Register<StatModifierFactory<>>().As<IStatModifierFactory<>>();
  builder.Register<GatheringBuildingStatsFactory>().As<IGatheringBuildingStatsFactory>();
  // Each instantiation of StatModifierFactory is a separate type with its own interface type,
  // which lets the default one above, this one and the one for generation buildings stand side by
  // side without replacing each other.
  builder.Register<StatModifierFactory<GatheringBuildingStatType>>()
      .As<IStatModifierFactory<GatheringBuildingStatType>>();
  builder.Register<ResourceGenerationBuildingStatsFactory>().As<IResourceGenerationBuildingStatsFactory>();
  builder.Register<StatModifierFactory<ResourceGenerationBuildingStatType>>()
      .As<IStatModifierFactory<ResourceGenerationBuildingStatType>>();
  builder.Register<GathererFactory>().As<IGathererFactory>();
  builder.Register<EnemyFactory>().As<IEnemyFactory>();
  builder.Register<ProjectileFactory>().As<IProjectileFactory>();
  builder.Register<VFXFactory>().As<IVFXFactory>();
  // The channels have no interface and are looked up by their own class; GameplayLoopManager, for
  // one, resolves HighlightGatherableResourcesChannel this way.
  builder.Register<WaveStartedEventChannel>();
  builder.Register<HighlightGatherableResourcesChannel>();
  // Nothing asks the scope for it: its producers and its consumer hold the asset set in their fields.
  builder.Register<UpgradeFeedbackEventChannel>();
  builder.Register<TowerChoiceRequestedChannel>();
}

}  // namespace game
