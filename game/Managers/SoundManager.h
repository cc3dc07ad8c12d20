#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "game/Characters/ISoundManager.h"
#include "game/Generic/Manager.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class LaunchOptions;

// Plays every sound of the game: effects take the pooled sources in turn, a caller may take a source out of
// the rotation for a long sound, and the music has a source of its own. The sources are made when it wakes.
class SoundManager : public Manager, public ISoundManager {
 public:
  int poolSize = 15;
  std::vector<engine::Ref<engine::AudioSource>> audioSourcePool;
  std::vector<engine::Ref<engine::AudioSource>> reservedAudioSourcePool;
  int currentIndex = 0;
  engine::Ref<engine::AudioSource> musicSource;
  bool isMuted = false;

  bool IsMuted() const { return isMuted; }
  void SetIsMuted(bool muted) { isMuted = muted; }

  void Inject(engine::Resolver& resolver) override;

  // Null when the clip is missing, while muted, or (with a warning) when every pooled source is reserved.
  engine::AudioSource* PlaySound(engine::AudioClip* clip, const engine::Vector3& position, float volume,
                                 float spatialBlend, bool loop) override;
  // Once, without looping, unless muted here or by the caller.
  engine::AudioSource* PlaySound(engine::AudioClip* clip, const engine::Vector3& position, bool localMuted,
                                 float volume, float spatialBlend) override;
  // Flat, at full volume.
  engine::AudioSource* PlayUISound(engine::AudioClip* clip);
  void PlayMusic(engine::AudioClip* clip, bool loop);
  void StopMusic();
  void StopAllSounds();
  // Takes a pooled source out of the rotation. With an owner, the source is stopped and released once the
  // owner is disabled or destroyed, so a forgotten reservation never shrinks the rotation for good.
  void Reserve(engine::AudioSource* source, engine::Component* owner = nullptr);
  // Puts a reserved source back at the end of the rotation.
  void Release(engine::AudioSource* source);

  template <class V>
  void Reflect(V& v) {
    Manager::Reflect(v);
    v("poolSize", poolSize);
  }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Reservation {
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::Component> owner;
  };

  LaunchOptions* launchOptions = nullptr;
  std::vector<Reservation> owners;
};

}  // namespace game
