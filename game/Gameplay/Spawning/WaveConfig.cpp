/*
 * Looks up waves by index and offers two bulk edits over the entries of all waves.
 */
#include "game/Gameplay/Spawning/WaveConfig.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

const Wave* WaveConfig::TryGetWaveForIndex(int index) const {
  if (index < 0 || index >= GetWaveCount()) return nullptr;
  return &waves[index];
}

void WaveConfig::SortWavesBySpawnTime() {
  for (Wave& wave : waves) {
    // Orders the entries inside each wave; the waves keep their places. WaveSpawner stops at the
    // first entry not yet due, so with times 5 and 2 the second would wait until 5. Entries with
    // equal times keep their order.
    std::stable_sort(wave.spawns.begin(), wave.spawns.end(),
                     [](const EnemySpawn& a, const EnemySpawn& b) { return a.entranceTime < b.entranceTime; });
  }
}

void WaveConfig::ReplacePrefabsInWaves() {
  if (!prefabToReplace || !replacementPrefab) {
    engine::Log::Warning("Please assign both prefabs before replacing.");
    return;
  }
  int replaced = 0;
  for (Wave& wave : waves) {
    for (EnemySpawn& spawn : wave.spawns) {
      if (spawn.enemy.Get() != prefabToReplace.Get()) continue;
      spawn.enemy = replacementPrefab;
      ++replaced;
    }
  }
  engine::Log::Info("Replaced {0} instances of {1} with {2}", replaced, prefabToReplace->name(),
                    replacementPrefab->name());
}

}  // namespace game
