#pragma once

#include "engine/core/Event.h"
#include "engine/reflect/AssetRef.h"
#include "game/Gameplay/Spawning/WaveConfig.h"
#include "game/Generic/Manager.h"

namespace game {

// The level's waves. Only the index and the events that the stronghold and the analytics listener follow are
// here yet; spawning comes with the wave spawners.
class WaveManager : public Manager {
 public:
  // Editor field.
  engine::AssetRef<game::WaveConfig> waveConfig;

  engine::Event<> onCurrentWaveChanged;
  engine::Event<> onWaveStarted;
  engine::Event<> onWaveEnded;

  const game::WaveConfig* GetWaveConfig() const { return waveConfig.Get(); }
  // -1 before the first wave.
  int CurrentWaveIndex() const { return currentWaveIndex; }
  void IncrementCurrentWaveIndex() {
    ++currentWaveIndex;
    onCurrentWaveChanged.Invoke();
  }
  void OnWaveStarted() { onWaveStarted.Invoke(); }
  void OnWaveEnded() { onWaveEnded.Invoke(); }

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
    v("waveConfig", waveConfig);
  }

 private:
  int currentWaveIndex = -1;
};

}  // namespace game
