#pragma once

#include <vector>

#include "engine/core/WorldSubsystem.h"

namespace engine {

class AudioListener;
class AudioSource;
class World;

// The world's mixer state: enabled sources and listeners and the master volume. Advances the sources once
// per frame, with scaled time, at frame step 5.
class AudioSystem final : public WorldSubsystem {
 public:
  explicit AudioSystem(World& world);

  float masterVolume() const { return masterVolume_; }
  // Kept within [0, 1].
  void SetMasterVolume(float volume);

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  const std::vector<AudioSource*>& sources() const { return sources_; }
  void Add(AudioListener& listener);
  void Remove(AudioListener& listener);
  const std::vector<AudioListener*>& listeners() const { return listeners_; }

  void Advance(float deltaTime) override;

 private:
  float masterVolume_ = 1.0f;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
};

}  // namespace engine
