#pragma once

#include <vector>

#include "game/Gameplay/Spawning/EnemySpawn.h"

namespace game {

// One wave of a level: its entries are spawned in list order.
struct Wave {
  // Automatic mode: seconds from the previous wave's start to this one's. Never read for the first wave.
  float entranceTime = 0.0f;
  std::vector<EnemySpawn> spawns;

  bool HasSpawnForIndex(int index) const { return index >= 0 && index < static_cast<int>(spawns.size()); }
  // The entry, or null for an index outside the list.
  const EnemySpawn* TryGetSpawnForIndex(int index) const { return HasSpawnForIndex(index) ? &spawns[index] : nullptr; }

  template <class V>
  void Reflect(V& v) {
    v("entranceTime", entranceTime);
    v("spawns", spawns);
  }
};

}  // namespace game
