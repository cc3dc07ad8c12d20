#pragma once

#include "engine/math/MathTypes.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// The application's sound player as characters use it; the sound manager of the application shell
// implements it.
class ISoundManager {
 public:
  virtual ~ISoundManager() = default;
  // The source now playing the clip, or null when there is no clip or sound is muted.
  virtual engine::AudioSource* PlaySound(engine::AudioClip* clip, const engine::Vector3& position, float volume,
                                         float spatialBlend, bool loop) = 0;
  // Once, without looping, unless locally or globally muted.
  virtual engine::AudioSource* PlaySound(engine::AudioClip* clip, const engine::Vector3& position, bool localMuted,
                                         float volume, float spatialBlend) = 0;
};

}  // namespace game
