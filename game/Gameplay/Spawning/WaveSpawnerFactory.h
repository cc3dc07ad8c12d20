#pragma once

#include "game/Gameplay/Spawning/IWaveSpawnerFactory.h"

namespace engine {
class Resolver;
}

namespace game {

// Made by the level scope's container; keeps that scope's resolver to inject each spawner.
class WaveSpawnerFactory : public IWaveSpawnerFactory {
 public:
  explicit WaveSpawnerFactory(engine::Resolver& resolver) : resolver(resolver) {}

  std::unique_ptr<WaveSpawner> Create(const Wave& waveInfo) override;

 private:
  engine::Resolver& resolver;
};

}  // namespace game
