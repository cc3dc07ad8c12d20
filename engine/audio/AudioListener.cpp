/*
 * Forwards to the world's AudioSystem, which holds the master volume and the listeners that
 * OnEnable adds and OnDisable removes.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

float AudioListener::volume(World& world) { return world.Subsystem<AudioSystem>().masterVolume(); }

void AudioListener::SetVolume(World& world, float volume) { world.Subsystem<AudioSystem>().SetMasterVolume(volume); }

AudioListener* AudioListener::Current(World& world) {
  const AudioSystem* system = world.GetSubsystem<AudioSystem>();
  if (system == nullptr || system->listeners().empty()) return nullptr;
  // The list keeps the order of enabling: when the front listener is disabled, the next takes
  // over.
  return system->listeners().front();
}

void AudioListener::OnEnable() { world().Subsystem<AudioSystem>().Add(*this); }

void AudioListener::OnDisable() {
  if (auto* system = world().GetSubsystem<AudioSystem>()) system->Remove(*this);
}

}  // namespace engine
