#pragma once

#include <memory>

#include "game/Gameplay/Spawning/WaveSpawner.h"

namespace game {

// Makes the spawner of a started wave, injected from the level's scope.
class IWaveSpawnerFactory {
 public:
  virtual ~IWaveSpawnerFactory() = default;
  // A new spawner for the wave, with delay 0.
  virtual std::unique_ptr<WaveSpawner> Create(const Wave& waveInfo) = 0;
};

}  // namespace game
