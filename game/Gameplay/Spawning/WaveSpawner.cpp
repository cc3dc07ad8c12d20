/*
 * Runs one wave: a timer decides when each entry is due, and an entry's enemies are created one by
 * one at locations taken from the spawn-location list. Progress lives in two counters, the current
 * entry and the enemies already handled within it, so a blocked spawn can resume in a later
 * update. Created enemies are tracked through their death events until none is left. Inject has to
 * run before Update: without it time stands still and no location is found.
 */
#include "game/Gameplay/Spawning/WaveSpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "game/Characters/EnemyAttackController.h"
#include "game/Characters/IEnemyFactory.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"

namespace game {

WaveSpawner::WaveSpawner(const Wave& waveInfo, float delay) : waveInfo(waveInfo), spawnDelay(delay) {}

WaveSpawner::~WaveSpawner() {
  // Enemies are pooled and outlive their wave; none may keep a handler of this spawner.
  for (const auto& enemy : waveEnemies) {
    if (enemy) enemy->onDeathEvent.Remove(this, &WaveSpawner::OnEnemyDied);
  }
}

void WaveSpawner::Inject(engine::Resolver& resolver) {
  spawnLocations = &resolver.Resolve<SpawnLocationList>();
  enemyFactory = &resolver.Resolve<IEnemyFactory>();
  world = resolver.world();
}

void WaveSpawner::Update() {
  const float deltaTime = world != nullptr ? world->time().deltaTime : 0.0f;
  // One update can spawn several due entries; the loop ends at the first that is early or blocked,
  // or past the last.
  while (const EnemySpawn* spawn = waveInfo.TryGetSpawnForIndex(currentWaveSpawnIndex)) {
    // With an entrance time of 2 and a delay of 1 the entry is due once the timer reaches 3. The
    // timer keeps running while an entry is blocked, so later entries may be overdue by the time
    // it finishes.
    if (waveTimer < spawn->entranceTime + spawnDelay || !SpawnEnemies(*spawn)) {
      waveTimer += deltaTime;
      return;
    }
    ++currentWaveSpawnIndex;
  }
  hasWavesRemaining = false;
  waveTimer += deltaTime;
}

bool WaveSpawner::SpawnEnemies(const EnemySpawn& spawn) {
  if (!spawn.enemy) {
    engine::Log::Error("Wave entry " + std::to_string(currentWaveSpawnIndex) + " has no enemy template");
    // Reporting success lets the wave step past this entry instead of repeating the error every
    // update.
    return true;
  }
  const std::string& templateName = spawn.enemy->name();
  // Continues from the member counter: an entry of 5 that stopped after 3 goes on with the fourth
  // enemy.
  for (; spawnedOfCurrentEntry < spawn.amount; ++spawnedOfCurrentEntry) {
    SpawnLocation* location = spawnLocations != nullptr ? spawnLocations->GetNextSpawnLocation() : nullptr;
    if (location == nullptr) {
      // The flag limits the warning to once per wait, since a blocked entry is retried every
      // update.
      if (!waitingForSpawnLocation) {
        engine::Log::Warning("No spawn location can spawn {0}: the wave waits", templateName);
        waitingForSpawnLocation = true;
      }
      return false;
    }
    waitingForSpawnLocation = false;
    const engine::Vector3 position = location->GetSpawnPosition();
    EnemyController* enemy = enemyFactory->Create(*spawn.enemy, position, engine::Quat::identity(), location);
    // The loop still counts this one, so a failed creation uses up one of the entry's amount.
    if (enemy == nullptr) continue;  // the factory has said why
    enemy->gameObject().SetName(templateName + " " + std::to_string(spawnedOfCurrentEntry));
    location->RegisterSpawnedEnemy(enemy);
    waveEnemies.emplace_back(enemy);
    enemy->onDeathEvent.Add(this, &WaveSpawner::OnEnemyDied);
    if (EntityController* gate = location->GetMainTarget()) {
      if (auto* attacks = dynamic_cast<EnemyAttackController*>(enemy->AttackController())) attacks->SetGateTarget(gate);
    }
  }
  spawnedOfCurrentEntry = 0;
  return true;
}

bool WaveSpawner::HasRemainingEnemies() const {
  // An enemy destroyed without dying (its level going away) no longer holds the wave open.
  return std::any_of(waveEnemies.begin(), waveEnemies.end(), [](const auto& enemy) { return bool(enemy); });
}

std::vector<EnemyController*> WaveSpawner::WaveEnemies() const {
  std::vector<EnemyController*> out;
  for (const auto& enemy : waveEnemies) {
    if (enemy) out.push_back(enemy.Get());
  }
  return out;
}

void WaveSpawner::OnEnemyDied(EntityController& entity) {
  // Walks backwards because erase returns the position after the removed element, which the next
  // decrement steps back from correctly.
  for (auto it = waveEnemies.end(); it != waveEnemies.begin();) {
    --it;
    if (it->Get() == &entity) it = waveEnemies.erase(it);
  }
  entity.onDeathEvent.Remove(this, &WaveSpawner::OnEnemyDied);
  // Looks at living enemies only, so it can fire between two entries, before everything has
  // spawned.
  if (!HasRemainingEnemies()) onWaveEnded.Invoke();
}

}  // namespace game
