#include "game/Gameplay/Spawning/WaveManager.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "game/Events/WaveStartedEventChannel.h"
#include "game/Gameplay/Spawning/IWaveSpawnerFactory.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/SaveSystem/GameData.h"
#include "game/Stats/ResourceWallet.h"

namespace game {
namespace {

// The base stats on the root of an enemy template, read from a held, never-woken instance in the content's
// validation world (a template is only a description until instanced).
const BaseCharacterStats* BaseStatsOf(const engine::Template& enemyTemplate) {
  if (enemyTemplate.database() == nullptr) return nullptr;
  engine::World& scratch = enemyTemplate.database()->ValidationWorld();
  engine::GameObject& instance = enemyTemplate.InstantiateHeld(scratch);
  const auto* enemy = instance.GetComponent<EnemyController>();
  const BaseCharacterStats* stats = enemy != nullptr ? enemy->GetBaseCharacterStats().Get() : nullptr;
  scratch.DestroyImmediate(&instance);
  return stats;
}

}  // namespace

void WaveManager::Inject(engine::Resolver& resolver) {
  IWaveSpawnerFactory& factory = resolver.Resolve<IWaveSpawnerFactory>();
  SpawnLocationList& locations = resolver.Resolve<SpawnLocationList>();
  WaveStartedEventChannel& channel = resolver.Resolve<WaveStartedEventChannel>();
  if (resolver.isChecking()) return;
  waveSpawnerFactory = &factory;
  spawnLocations = &locations;
  waveStartedEventChannel = &channel;
}

float WaveManager::DurationUntilNextWave() const {
  if (!waveConfig || waveConfig->SpawnWavesManually() || currentWaveIndex == -1) return 0.0f;
  const Wave* next = waveConfig->TryGetWaveForIndex(currentWaveIndex + 1);
  return next != nullptr ? next->entranceTime - waveEntranceTimer : 0.0f;
}

bool WaveManager::HasWavesRemaining() const {
  return waveConfig && waveConfig->TryGetWaveForIndex(currentWaveIndex + 1) != nullptr;
}

bool WaveManager::TryStartNextWave() {
  const Wave* wave = waveConfig ? waveConfig->TryGetWaveForIndex(currentWaveIndex + 1) : nullptr;
  if (wave == nullptr) return false;
  pauseUntilWaveStart = false;
  IncrementCurrentWaveIndex();
  OnWaveStarted();
  std::unique_ptr<WaveSpawner> spawner = waveSpawnerFactory->Create(*wave);
  spawner->SetSpawnDelay(waveConfig->globalWaveSpawnDelay);
  activeWaves.push_back(std::move(spawner));
  // The level's mode, not how this wave was started; no wave is flagged final.
  waveStartedEventChannel->RaiseEvent(WaveStartedEvent{currentWaveIndex, false, waveConfig->spawnWavesManually});
  return true;
}

void WaveManager::IncrementCurrentWaveIndex() {
  ++currentWaveIndex;
  onCurrentWaveChanged.Invoke();
}

void WaveManager::Update() {
  if (pauseUntilWaveStart || currentWaveIndex == -1) return;

  // Walk a snapshot, last to first: onWaveEnded handlers may start, end or add waves meanwhile. A wave
  // started during the walk waits for the next update; a retired one stays alive until the walk is over.
  std::vector<WaveSpawner*> walk;
  walk.reserve(activeWaves.size());
  for (const auto& spawner : activeWaves) walk.push_back(spawner.get());
  std::vector<std::unique_ptr<WaveSpawner>> retired;
  bool anyWavesRemaining = false;
  for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
    auto active =
        std::find_if(activeWaves.begin(), activeWaves.end(), [&](const auto& spawner) { return spawner.get() == *it; });
    if (active == activeWaves.end()) continue;
    WaveSpawner& spawner = **active;
    const bool wavesRemaining = spawner.HasWavesRemaining();
    anyWavesRemaining = anyWavesRemaining || wavesRemaining;
    if (wavesRemaining || spawner.HasRemainingEnemies()) {
      spawner.Update();
      continue;
    }
    retired.push_back(std::move(*active));
    activeWaves.erase(active);
    OnWaveEnded();
  }

  if (spawnLocations != nullptr) spawnLocations->ShowPortals(anyWavesRemaining, true);

  if (!waveConfig || waveConfig->SpawnWavesManually() || !HasWavesRemaining() || pauseAutomaticSpawning) return;
  waveEntranceTimer += world().time().deltaTime;
  if (waveEntranceTimer >= waveConfig->TryGetWaveForIndex(currentWaveIndex + 1)->entranceTime) {
    waveEntranceTimer = 0.0f;
    TryStartNextWave();
  }
}

void WaveManager::DebugSkipWave(ResourceWallet& wallet) {
  if (!HasWavesRemaining()) return;
  for (const EnemySpawn& spawn : waveConfig->TryGetWaveForIndex(currentWaveIndex + 1)->spawns) {
    if (!spawn.enemy) continue;
    const BaseCharacterStats* stats = BaseStatsOf(*spawn.enemy);
    if (stats == nullptr) continue;
    for (const ResourceDrop& line : stats->loot) {
      if (line.id) wallet.AddItem(line.id->value, spawn.amount * line.amount);
    }
  }
  IncrementCurrentWaveIndex();
}

void WaveManager::InitializeFromActiveRun(const ActiveRunData& activeRunData) {
  // The run resumes at the wave after the saved index. A saved index comes from outside: one that names no
  // wave would hold the level forever, so the run starts from the first wave instead.
  const int saved = activeRunData.currentWave;
  const int count = waveConfig ? waveConfig->GetWaveCount() : 0;
  if (saved == -1 || (saved >= 0 && saved < count - 1)) {
    currentWaveIndex = saved;
  } else {
    engine::Log::Warning("Saved currentWave {} is outside the {} waves of {}; starting from the first wave.", saved,
                         count, waveConfig ? waveConfig->name() : std::string("the level"));
    currentWaveIndex = -1;
  }
  onCurrentWaveChanged.Invoke();
  pauseUntilWaveStart = true;
}

void WaveManager::Save(GameData& gameData) {
  REDOUBT_ASSERT(gameData.ActiveRunData, "WaveManager::Save: the save data has no active run");
  gameData.ActiveRunData->currentWave = currentWaveIndex - 1;
}

void WaveManager::Load(GameData& gameData) {
  REDOUBT_ASSERT(gameData.ActiveRunData, "WaveManager::Load: the save data has no active run");
  InitializeFromActiveRun(*gameData.ActiveRunData);
}

std::vector<WaveSpawner*> WaveManager::ActiveWaves() const {
  std::vector<WaveSpawner*> out;
  out.reserve(activeWaves.size());
  for (const auto& spawner : activeWaves) out.push_back(spawner.get());
  return out;
}

}  // namespace game
