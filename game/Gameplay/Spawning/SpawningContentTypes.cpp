/*
 * Binds the spawning classes to the type names under which the registry knows them, assets first
 * and then components.
 */
#include "game/Gameplay/Spawning/SpawningContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Gameplay/Spawning/PlacementStrategy.h"
#include "game/Gameplay/Spawning/RandomCirclePlacementStrategy.h"
#include "game/Gameplay/Spawning/SpawnLocation.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Spawning/WaveConfig.h"
#include "game/Gameplay/Spawning/WaveManager.h"

namespace game {

// A name here is the key for its type, so renaming a class need not change the string.
void RegisterSpawningContentTypes(engine::TypeRegistry& types) {
  types.RegisterAsset<WaveConfig>("WaveConfig");
  types.RegisterAsset<PlacementStrategy>("PlacementStrategy");
  // The second type argument names the base class this strategy derives from.
  types.RegisterAsset<RandomCirclePlacementStrategy, PlacementStrategy>("RandomCirclePlacementStrategy");
  types.RegisterComponent<WaveManager>("WaveManager");
  types.RegisterComponent<SpawnLocation>("SpawnLocation");
  types.RegisterComponent<SpawnLocationList>("SpawnLocationList");
}

}  // namespace game
