/*
 * Creates a spawner with zero delay and injects its dependencies before passing ownership to the
 * caller.
 */
#include "game/Gameplay/Spawning/WaveSpawnerFactory.h"

#include "engine/di/Resolver.h"

namespace game {

std::unique_ptr<WaveSpawner> WaveSpawnerFactory::Create(const Wave& waveInfo) {
  auto spawner = std::make_unique<WaveSpawner>(waveInfo, 0.0f);
  resolver.Inject(*spawner);
  return spawner;
}

}  // namespace game
