/*
 * Keeps the lists of enabled sources and listeners, which add and remove themselves, and passes
 * each frame's time on to the sources. The pointers are not owned, so a component must be removed
 * before it is destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  // A source listed twice would advance twice per frame and play at double speed.
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

}  // namespace

AudioSystem::AudioSystem(World&) {}

void AudioSystem::SetMasterVolume(float volume) { masterVolume_ = Mathf::Clamp01(volume); }

void AudioSystem::Add(AudioSource& source) { AddOnce(sources_, source); }
void AudioSystem::Remove(AudioSource& source) { std::erase(sources_, &source); }
void AudioSystem::Add(AudioListener& listener) { AddOnce(listeners_, listener); }
void AudioSystem::Remove(AudioListener& listener) { std::erase(listeners_, &listener); }

// Advancing runs no user code, so the list cannot change under the loop.
void AudioSystem::Advance(float deltaTime) {
  for (AudioSource* source : sources_) source->Advance(deltaTime);
}

}  // namespace engine
