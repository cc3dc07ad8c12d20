#pragma once

#include "engine/reflect/Asset.h"

namespace game {

// The waves of one level and how they follow each other. Only what the stronghold reads is here yet; the
// waves themselves come with the wave manager.
class WaveConfig : public engine::Asset {
 public:
  // True: every wave after the first is started from outside.
  bool spawnWavesManually = true;

  bool SpawnWavesManually() const { return spawnWavesManually; }

  template <class V>
  void Reflect(V& v) {
    Asset::Reflect(v);
    v("spawnWavesManually", spawnWavesManually);
  }
};

}  // namespace game
