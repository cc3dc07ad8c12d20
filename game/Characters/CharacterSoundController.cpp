/*
 * Plays clips picked at random per category and keeps a chain of walking steps going, in which
 * each step schedules the next after its clip's length. Start hooks the damage and death sounds to
 * the health controller found among the parents, and OnDestroy unhooks them. The chain number ties
 * the walking methods together: starting and stopping both raise it, and a scheduled step that
 * carries an older number ends without playing.
 */
#include "game/Characters/CharacterSoundController.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/tasks/InvokeScheduler.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/ISoundManager.h"

namespace game {

void CharacterSoundController::Inject(engine::Resolver& resolver) {
  ISoundManager* sound = resolver.TryResolve<ISoundManager>();
  // A checking pass still makes the request above but leaves the stored manager as it was.
  if (resolver.isChecking()) return;
  soundManager = sound;
}

void CharacterSoundController::Start() {
  healthController = GetComponentInParent<BaseHealthController>(true);
  if (!healthController) return;
  healthController->OnTakeDamage().Add(this, &CharacterSoundController::PlayDamageSound);
  healthController->OnDeath().Add(this, &CharacterSoundController::PlayDeathSound);
}

void CharacterSoundController::OnDestroy() {
  if (!healthController) return;
  healthController->OnTakeDamage().Remove(this, &CharacterSoundController::PlayDamageSound);
  healthController->OnDeath().Remove(this, &CharacterSoundController::PlayDeathSound);
}

const std::vector<engine::AssetRef<engine::AudioClip>>* CharacterSoundController::GetSoundsForCategory(
    SoundCategory category) const {
  switch (category) {
    case SoundCategory::Walking:
      return &walkingSounds;
    case SoundCategory::Attack:
      return &attackingSounds;
    case SoundCategory::Gather:
      return &gatheringSounds;
    case SoundCategory::Damage:
      return &damageSounds;
    case SoundCategory::Death:
      return &deathSounds;
  }
  return nullptr;
}

engine::AudioClip* CharacterSoundController::GetRandomClip(SoundCategory category) {
  const auto* clips = GetSoundsForCategory(category);
  // An empty category must return here, because the draw below needs at least one clip to choose
  // from.
  if (clips == nullptr || clips->empty()) return nullptr;
  return (*clips)[static_cast<std::size_t>(world().random().Index(static_cast<int>(clips->size())))].Get();
}

void CharacterSoundController::PlaySound(SoundCategory category) {
  if (isMuted || soundManager == nullptr) return;
  if (engine::AudioClip* clip = GetRandomClip(category)) {
    soundManager->PlaySound(clip, transform().position(), 1.0f, 0.0f, false);
  }
}

void CharacterSoundController::PlayPersistentSound(SoundCategory category) {
  if (isMuted || soundManager == nullptr) return;
  // The clip may be null for an empty category; the overload returns on that.
  PlayPersistentSound(GetRandomClip(category));
}

void CharacterSoundController::PlayPersistentSound(engine::AudioClip* clip) {
  if (isMuted || soundManager == nullptr || clip == nullptr) return;
  soundManager->PlaySound(clip, transform().position(), isMuted, 1.0f, 1.0f);
}

void CharacterSoundController::StartRandomWalkingSounds() {
  isPlayingWalkingSounds = true;
  // Raised before the first step, so a step still pending from an earlier start no longer matches:
  // with chain 1 pending, a restart makes it 2 and the old callback returns at once.
  ++walkingChain;
  PlayStep(walkingChain);
}

void CharacterSoundController::PlayNextRandomWalkingSound() { PlayStep(walkingChain); }

void CharacterSoundController::PlayStep(unsigned chain) {
  // Being muted at this moment ends the chain rather than pausing it, since nothing further is
  // scheduled.
  if (chain != walkingChain || !isPlayingWalkingSounds || isMuted) return;
  engine::AudioClip* clip = GetRandomClip(SoundCategory::Walking);
  if (clip == nullptr) return;
  // The length is the delay to the next step, so a clip without one would make the steps follow
  // each other with no pause.
  if (clip->length <= 0.0f) {
    engine::Log::Warning("Walking sound " + clip->name() + " of " + gameObject().name() +
                         " has no length; the walking sounds stop");
    return;
  }
  // Remembered so that StopWalkingSounds can tell whether the source is still playing this step.
  walkingClip = clip;
  walkingAudioSource =
      soundManager != nullptr ? soundManager->PlaySound(clip, transform().position(), 1.0f, 0.0f, false) : nullptr;
  // The callback captures its chain number by value and so keeps the one it was scheduled under.
  // Without a sound manager the steps go on silently.
  world().Subsystem<engine::InvokeScheduler>().Invoke(*this, "PlayNextRandomWalkingSound", clip->length,
                                                      [this, chain] { PlayStep(chain); });
}

void CharacterSoundController::StopWalkingSounds() {
  isPlayingWalkingSounds = false;
  // Clearing the flag alone is not enough: a restart before the pending step fires would set it
  // again, and two chains would run side by side.
  ++walkingChain;
  // A pooled source may already be playing someone else's sound.
  if (walkingAudioSource && walkingAudioSource->isPlaying() && walkingAudioSource->clip() == walkingClip) {
    walkingAudioSource->Stop();
  }
  walkingAudioSource = nullptr;
}

}  // namespace game
