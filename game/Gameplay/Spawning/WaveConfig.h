#pragma once

#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/reflect/Asset.h"
#include "game/Characters/EnemyController.h"
#include "game/Gameplay/Spawning/Wave.h"

namespace game {

// The waves of one level and how they follow each other.
class WaveConfig : public engine::Asset {
 public:
  // True: every wave after the first is started from outside. False: waves follow by their entranceTime.
  bool spawnWavesManually = true;
  // Added to every entry's entranceTime, so the portal animation can play before things spawn.
  float globalWaveSpawnDelay = 0.0f;
  std::vector<Wave> waves;
  // Used only by ReplacePrefabsInWaves.
  engine::TemplateRef<EnemyController> prefabToReplace;
  engine::TemplateRef<EnemyController> replacementPrefab;

  bool SpawnWavesManually() const { return spawnWavesManually; }
  bool SpawnWavesAutomatically() const { return !spawnWavesManually; }
  float GlobalSpawnDelay() const { return globalWaveSpawnDelay; }
  int GetWaveCount() const { return static_cast<int>(waves.size()); }
  // The wave, or null for an index below 0 or at or beyond the count.
  const Wave* TryGetWaveForIndex(int index) const;

  // Content tools, never run during play.
  // Orders every wave's entries by entranceTime, keeping the order of equal times; the waves stay in place.
  void SortWavesBySpawnTime();
  // Points every entry of prefabToReplace at replacementPrefab and logs how many were replaced.
  void ReplacePrefabsInWaves();

  template <class V>
  void Reflect(V& v) {
    Asset::Reflect(v);
    v("spawnWavesManually", spawnWavesManually);
    v("globalWaveSpawnDelay", globalWaveSpawnDelay);
    v("waves", waves);
    v("prefabToReplace", prefabToReplace);
    v("replacementPrefab", replacementPrefab);
  }
};

}  // namespace game
