/*
 * Plays effects through a pool of audio sources used in turn, and music through one separate
 * source. Reserve moves a source out of the pool so that PlaySound cannot take it over, and
 * Release puts it back. Update releases sources whose recorded owner is gone or inactive. A source
 * belongs to one of the two pools at a time, and the owners list only records who holds a reserved
 * one.
 */
#include "game/Managers/SoundManager.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "game/Managers/LaunchOptions.h"

namespace game {
namespace {

// Puts the source on a child object of its own, so that PlaySound can position each source
// independently. Play-on-awake is off because playback starts only on request.
engine::AudioSource* MakeSource(engine::GameObject& parent, std::string name) {
  engine::GameObject* child = parent.world().CreateGameObject(std::move(name), &parent.scene());
  child->transform().SetParent(&parent.transform(), false);
  engine::AudioSource* source = child->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  return source;
}

}  // namespace

void SoundManager::Inject(engine::Resolver& resolver) {
  LaunchOptions* options = resolver.TryResolve<LaunchOptions>();
  if (resolver.isChecking()) return;
  launchOptions = options;
}

void SoundManager::Awake() {
  for (int i = 0; i < poolSize; ++i) {
    audioSourcePool.emplace_back(MakeSource(gameObject(), fmt::format("Audio Source {}", i)));
  }
  musicSource.Reset(MakeSource(gameObject(), "Music Audio Source"));
}

// Takes the next source in turn and cuts off whatever it is still playing. Returns null when
// nothing was played; otherwise the caller gets the source and may pass it to Reserve.
engine::AudioSource* SoundManager::PlaySound(engine::AudioClip* clip, const engine::Vector3& position, float volume,
                                             float spatialBlend, bool loop) {
  if (clip == nullptr || isMuted) return nullptr;
  // Drops references to destroyed sources first, so the one picked below can be dereferenced.
  std::erase_if(audioSourcePool, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
  const int count = static_cast<int>(audioSourcePool.size());
  if (count == 0) {
    engine::Log::Warning("Cannot play {}: every audio source is reserved", clip->name());
    return nullptr;
  }
  // The pool may have shrunk since the last call: index 4 with 3 sources left becomes 1.
  if (currentIndex >= count) currentIndex %= count;
  engine::AudioSource& source = *audioSourcePool[static_cast<std::size_t>(currentIndex)];
  if (source.isPlaying()) source.Stop();
  source.SetLoop(loop);
  source.transform().SetPosition(position);
  source.SetClip(engine::AssetRef<engine::AudioClip>(clip));
  source.SetVolume(volume);
  source.SetSpatialBlend(spatialBlend);
  source.Play();
  currentIndex = (currentIndex + 1) % count;
  return &source;
}

engine::AudioSource* SoundManager::PlaySound(engine::AudioClip* clip, const engine::Vector3& position, bool localMuted,
                                             float volume, float spatialBlend) {
  if (localMuted || isMuted) return nullptr;
  return PlaySound(clip, position, volume, spatialBlend, false);
}

// A spatial blend of 0 makes the sound non-positional, so the origin serves as a dummy position.
engine::AudioSource* SoundManager::PlayUISound(engine::AudioClip* clip) {
  return PlaySound(clip, engine::Vector3(0.0f), 1.0f, 0.0f, false);
}

void SoundManager::PlayMusic(engine::AudioClip* clip, bool loop) {
  LaunchOption* option = nullptr;
  // Music is blocked only by an option that exists and disables it; with no launch options or no
  // matching option it plays.
  if (launchOptions != nullptr && launchOptions->TryGetLaunchOption(option) && !option->enableMusic) return;
  if (!musicSource) return;
  if (clip == nullptr) musicSource->Stop();
  // Asking for the clip already set leaves it running, so reloading a scene does not restart its
  // music. The loop argument is then ignored as well.
  if (clip != musicSource->clip()) {
    musicSource->SetClip(engine::AssetRef<engine::AudioClip>(clip));
    musicSource->SetLoop(loop);
    musicSource->Play();
  }
}

void SoundManager::StopMusic() {
  if (musicSource) musicSource->Stop();
}

// Covers reserved sources too, but leaves them reserved.
void SoundManager::StopAllSounds() {
  for (auto* pool : {&audioSourcePool, &reservedAudioSourcePool}) {
    for (const engine::Ref<engine::AudioSource>& source : *pool) {
      if (source && source->isPlaying()) source->Stop();
    }
  }
  StopMusic();
}

// Does nothing for a source outside the free pool, so reserving twice is harmless. Without an
// owner no record is made, and only an explicit Release returns the source.
void SoundManager::Reserve(engine::AudioSource* source, engine::Component* owner) {
  auto it = std::find_if(audioSourcePool.begin(), audioSourcePool.end(),
                         [&](const engine::Ref<engine::AudioSource>& s) { return s.Get() == source; });
  if (source == nullptr || it == audioSourcePool.end()) return;
  audioSourcePool.erase(it);
  reservedAudioSourcePool.emplace_back(source);
  if (owner != nullptr)
    owners.push_back({engine::Ref<engine::AudioSource>(source), engine::Ref<engine::Component>(owner)});
}

void SoundManager::Release(engine::AudioSource* source) {
  auto it = std::find_if(reservedAudioSourcePool.begin(), reservedAudioSourcePool.end(),
                         [&](const engine::Ref<engine::AudioSource>& s) { return s.Get() == source; });
  if (source == nullptr || it == reservedAudioSourcePool.end()) return;
  reservedAudioSourcePool.erase(it);
  audioSourcePool.emplace_back(source);
  // Dropping the record as well keeps Update from stopping the source after it has gone back to
  // general use.
  std::erase_if(owners, [&](const Reservation& r) { return r.source.Get() == source; });
}

void SoundManager::Update() {
  // A copy: releasing edits the list.
  const std::vector<Reservation> current = owners;
  for (const Reservation& reservation : current) {
    // A disabled or inactive owner loses its reservation just as a destroyed one does.
    if (reservation.owner && reservation.owner->isActiveAndEnabled()) continue;
    if (engine::AudioSource* source = reservation.source.Get()) {
      source->Stop();
      Release(source);
    } else {
      // Release cannot match a destroyed source, so records with dead sources are removed here
      // directly.
      std::erase_if(owners, [&](const Reservation& r) { return !r.source; });
    }
  }
}

void SoundManager::OnDestroy() { StopAllSounds(); }

}  // namespace game
