#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/reflect/AssetRef.h"
#include "game/Gameplay/Spawning/WaveConfig.h"
#include "game/Gameplay/Spawning/WaveSpawner.h"
#include "game/Generic/Manager.h"
#include "game/SaveSystem/IDataPersistence.h"
#include "game/SaveSystem/ILoadActiveRun.h"

namespace game {

class IWaveSpawnerFactory;
class ResourceWallet;
class SpawnLocationList;
class WaveStartedEventChannel;

// The level's waves: keeps the current wave index, starts the next wave when asked or (automatic mode) when
// its entrance time has passed, and retires each started wave once all its enemies are spawned and dead.
// Several waves can be active at once. Saves and restores the wave index with the active run.
class WaveManager : public Manager, public ILoadActiveRun, public IDataPersistence {
 public:
  // Editor field.
  engine::AssetRef<game::WaveConfig> waveConfig;

  engine::Event<> onCurrentWaveChanged;
  engine::Event<> onWaveStarted;
  // Once per retired wave; handlers may start, end or add waves.
  engine::Event<> onWaveEnded;

  void Inject(engine::Resolver& resolver) override;

  bool IsWaveActive() const { return !activeWaves.empty(); }
  bool IsPaused() const { return pauseUntilWaveStart || pauseAutomaticSpawning; }
  bool PauseAutomaticSpawning() const { return pauseAutomaticSpawning; }
  const game::WaveConfig* GetWaveConfig() const { return waveConfig.Get(); }
  // -1 before the first wave.
  int CurrentWaveIndex() const { return currentWaveIndex; }
  // Seconds until the automatic start of the next wave; 0 in manual mode, before the first wave and after
  // the last.
  float DurationUntilNextWave() const;
  // A wave exists after the current one.
  bool HasWavesRemaining() const;
  // Starts the wave after the current one; false (and nothing changes) when there is none.
  bool TryStartNextWave();
  void Pause(bool pause) { pauseAutomaticSpawning = pause; }
  void IncrementCurrentWaveIndex();
  void OnWaveStarted() { onWaveStarted.Invoke(); }
  void OnWaveEnded() { onWaveEnded.Invoke(); }
  // Skips the next wave without spawning it, crediting its enemies' loot to `wallet`.
  void DebugSkipWave(ResourceWallet& wallet);
  // Restores the wave index and holds the waves back until the next wave start. A saved index after which the
  // level has no wave is logged as a warning and the run starts from the first wave.
  void InitializeFromActiveRun(const ActiveRunData& activeRunData) override;
  // Writes the current index minus 1, so a resumed run replays the wave that was starting.
  void Save(GameData& gameData) override;
  void Load(GameData& gameData) override;

  // The active waves in start order.
  std::vector<WaveSpawner*> ActiveWaves() const;

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
    v("waveConfig", waveConfig);
  }

 protected:
  void Update() override;

 private:
  IWaveSpawnerFactory* waveSpawnerFactory = nullptr;
  SpawnLocationList* spawnLocations = nullptr;
  WaveStartedEventChannel* waveStartedEventChannel = nullptr;

  int currentWaveIndex = -1;
  bool pauseUntilWaveStart = true;
  bool pauseAutomaticSpawning = false;
  float waveEntranceTimer = 0.0f;
  std::vector<std::unique_ptr<WaveSpawner>> activeWaves;
};

}  // namespace game
