#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Characters/EnemyController.h"
#include "game/Gameplay/Spawning/Wave.h"

namespace engine {
class Resolver;
class World;
}  // namespace engine

namespace game {

class IEnemyFactory;
class SpawnLocationList;

// One started wave: spawns its entries in list order at their times and follows its enemies until they die.
// Made by IWaveSpawnerFactory; never reused.
class WaveSpawner {
 public:
  WaveSpawner(const Wave& waveInfo, float delay);
  ~WaveSpawner();
  WaveSpawner(const WaveSpawner&) = delete;
  WaveSpawner& operator=(const WaveSpawner&) = delete;

  // Raised when the last living enemy of this wave dies.
  engine::Event<> onWaveEnded;

  void Inject(engine::Resolver& resolver);

  // Spawns every entry that is due, in list order, then counts the frame's game time. An entry that finds no
  // location able to spawn waits, whole or for its unspawned rest, and is taken up again next update.
  void Update();
  void SetSpawnDelay(float delay) { spawnDelay = delay; }
  // Entries of this wave not yet (fully) spawned.
  bool HasWavesRemaining() const { return hasWavesRemaining; }
  bool HasRemainingEnemies() const;
  std::vector<EnemyController*> WaveEnemies() const;

  int CurrentWaveSpawnIndex() const { return currentWaveSpawnIndex; }
  float WaveTimer() const { return waveTimer; }
  // An entry is due but no location can spawn it.
  bool IsWaitingForSpawnLocation() const { return waitingForSpawnLocation; }

 private:
  // False when it has to wait for a location; `spawnedOfCurrentEntry` keeps where it stopped.
  bool SpawnEnemies(const EnemySpawn& spawn);
  void OnEnemyDied(EntityController& entity);

  int currentWaveSpawnIndex = 0;
  float waveTimer = 0.0f;
  Wave waveInfo;
  bool hasWavesRemaining = true;
  float spawnDelay = 0.0f;
  std::vector<engine::Ref<EnemyController>> waveEnemies;
  int spawnedOfCurrentEntry = 0;
  bool waitingForSpawnLocation = false;

  SpawnLocationList* spawnLocations = nullptr;
  IEnemyFactory* enemyFactory = nullptr;
  engine::World* world = nullptr;
};

}  // namespace game
