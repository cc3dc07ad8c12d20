#include "game/Gameplay/GameplayLifetimeScope.h"

#include "game/Events/HighlightGatherableResourcesChannel.h"
#include "game/Events/TowerChoiceRequestedChannel.h"
#include "game/Events/WaveStartedEventChannel.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Spawning/WaveSpawnerFactory.h"

namespace game {

void GameplayLifetimeScope::Configure(engine::ContainerBuilder& builder) {
  builder.RegisterComponentInHierarchy<WaveManager>();
  builder.RegisterComponentInHierarchy<SpawnLocationList>();
  if (placementStrategy) builder.RegisterInstance(*placementStrategy);
  builder.Register<WaveSpawnerFactory>().As<IWaveSpawnerFactory>();
  builder.Register<WaveStartedEventChannel>();
  builder.Register<HighlightGatherableResourcesChannel>();
  builder.Register<TowerChoiceRequestedChannel>();
}

}  // namespace game
