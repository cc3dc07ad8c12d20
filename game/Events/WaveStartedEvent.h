/*
 * Describes a wave that has begun.
 */
#pragma once

namespace game {

struct WaveStartedEvent {
  int waveIndex = 0;
  bool isFinalWave = false;
  // Stays true unless the raiser clears it.
  bool spawnedManually = true;
};

}  // namespace game
