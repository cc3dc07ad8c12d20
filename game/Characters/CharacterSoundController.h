#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "game/Generic/EnumSupport.h"

namespace game {

class BaseHealthController;
class ISoundManager;

// A character's category sounds, drawn at random with the world's seeded source, and its chained walking
// steps; damage and death sounds follow the character's health on their own.
class CharacterSoundController : public engine::Component {
 public:
  enum class SoundCategory : std::int32_t { Walking = 0, Attack = 1, Gather = 2, Damage = 3, Death = 4 };

  std::vector<engine::AssetRef<engine::AudioClip>> walkingSounds;
  std::vector<engine::AssetRef<engine::AudioClip>> attackingSounds;
  std::vector<engine::AssetRef<engine::AudioClip>> damageSounds;
  std::vector<engine::AssetRef<engine::AudioClip>> deathSounds;
  std::vector<engine::AssetRef<engine::AudioClip>> gatheringSounds;

  void Inject(engine::Resolver& resolver) override;
  // For tests and tools that make characters without a scope.
  void SetSoundManager(ISoundManager* manager) { soundManager = manager; }

  bool IsMuted() const { return isMuted; }
  void SetIsMuted(bool value) { isMuted = value; }
  bool IsPlayingWalkingSounds() const { return isPlayingWalkingSounds; }

  // A flat sound of the category, unless muted.
  void PlaySound(SoundCategory category);
  // A positional sound.
  void PlayPersistentSound(SoundCategory category);
  void PlayPersistentSound(engine::AudioClip* clip);
  void PlayDamageSound() { PlaySound(SoundCategory::Damage); }
  void PlayDeathSound() { PlaySound(SoundCategory::Death); }

  // Starts a new chain of steps; a step of an earlier chain finds itself outdated and ends.
  void StartRandomWalkingSounds();
  void PlayNextRandomWalkingSound();
  // Ends the chain; the kept source is stopped only while it still plays the step this chain started.
  void StopWalkingSounds();

  // Uniformly random clip of the category, or null when it has none.
  engine::AudioClip* GetRandomClip(SoundCategory category);
  const std::vector<engine::AssetRef<engine::AudioClip>>* GetSoundsForCategory(SoundCategory category) const;

  template <class V>
  void Reflect(V& v) {
    v("walkingSounds", walkingSounds);
    v("attackingSounds", attackingSounds);
    v("damageSounds", damageSounds);
    v("deathSounds", deathSounds);
    v("gatheringSounds", gatheringSounds);
    v("isMuted", isMuted);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayStep(unsigned chain);

  bool isMuted = false;
  bool isPlayingWalkingSounds = false;
  engine::Ref<engine::AudioSource> walkingAudioSource;
  engine::AudioClip* walkingClip = nullptr;
  unsigned walkingChain = 0;
  ISoundManager* soundManager = nullptr;
  engine::Ref<BaseHealthController> healthController;
};

REDOUBT_ENUM_NAMES(CharacterSoundController::SoundCategory, Walking, Attack, Gather, Damage, Death)

}  // namespace game
