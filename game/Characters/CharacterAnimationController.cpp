/*
 * Passes gameplay values to whichever animator is current and keeps the clip lengths that time
 * attacks, gathering and death. The setters and triggers fetch their target through GetAnimator,
 * which notices a changed animator and measures its clips again. The duration getters only read
 * stored values, so they reflect the animator seen at the last measurement.
 */
#include "game/Characters/CharacterAnimationController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/GameObject.h"
#include "game/Characters/VisualControllerBase.h"

namespace game {

void CharacterAnimationController::Start() {
  // Found before measuring, because the measurement asks the visual controller for its animator.
  // Until then the character's own animator is used.
  entityVisualController = GetComponentInChildren<VisualControllerBase>(true);
  InitializeClipDurations();
}

engine::Animator* CharacterAnimationController::GetAnimator() {
  engine::Animator* current = entityVisualController ? entityVisualController->CurrentAnimator() : animator.Get();
  // Comparing with the last animator keeps the clip scan to actual changes, although this runs on
  // each parameter write. A change to null is remembered too, and callers then skip their write.
  if (current != lastAccessedAnimator.Get()) {
    lastAccessedAnimator = current;
    InitializeClipDurations();
  }
  return lastAccessedAnimator.Get();
}

void CharacterAnimationController::InitializeClipDurations() {
  engine::Animator* current = entityVisualController ? entityVisualController->CurrentAnimator() : animator.Get();
  // Each early return leaves the durations as they were, which is 1 second if nothing has been
  // measured yet.
  if (!animator || current == nullptr) return;
  const engine::RuntimeAnimatorController* controller = current->runtimeAnimatorController();
  if (controller == nullptr) return;
  // An override controller is also a runtime controller, so it has to be tested before the general
  // clip list is read.
  if (const auto* overrides = dynamic_cast<const engine::AnimatorOverrideController*>(controller)) {
    // Only the replacement clips count; the base clips are not read.
    for (const engine::AnimationClipPair& pair : overrides->GetOverrides()) {
      if (pair.overrideClip) MeasureClip(*pair.overrideClip);
    }
    return;
  }
  for (const engine::AnimationClip* clip : controller->animationClips()) {
    if (clip != nullptr) MeasureClip(*clip);
  }
}

void CharacterAnimationController::MeasureClip(const engine::AnimationClip& clip) {
  const std::string& name = clip.name();
  // Matches any part of the name, with case: "Orc_Attack_01" counts and "attack" does not. The
  // tests are independent, so one clip may set several durations, and among several matching clips
  // the last one read wins.
  if (name.find(AttackState) != std::string::npos) attackAnimationDuration = clip.length;
  if (name.find(GatheringState) != std::string::npos) gatheringAnimationDuration = clip.length;
  if (name.find(DeathState) != std::string::npos) deathAnimationDuration = clip.length;
}

bool CharacterAnimationController::IsAttacking() {
  engine::Animator* current = GetAnimator();
  if (current == nullptr) return false;
  if (current->GetCurrentAnimatorStateInfo(0).IsName(AttackState)) return true;
  // During a blend the current state is still the old one, so the next state is checked as well;
  // otherwise an attack would go unseen until its blend ended.
  return current->IsInTransition(0) && current->GetNextAnimatorStateInfo(0).IsName(AttackState);
}

void CharacterAnimationController::SetMovementSpeed(float speed) {
  // With no animator the value is dropped, not stored for later; the other setters and triggers do
  // the same.
  if (auto* a = GetAnimator()) a->SetFloat(MovementSpeed, speed);
}
void CharacterAnimationController::SetHorizontalXFloat(float xFloat) {
  if (auto* a = GetAnimator()) a->SetFloat(HorizontalX, xFloat);
}
void CharacterAnimationController::SetHorizontalYFloat(float yFloat) {
  if (auto* a = GetAnimator()) a->SetFloat(HorizontalY, yFloat);
}
void CharacterAnimationController::SetAttackSpeed(float speed) {
  if (auto* a = GetAnimator()) a->SetFloat(AttackSpeed, speed);
}
void CharacterAnimationController::SetGatheringSpeed(float speed) {
  if (auto* a = GetAnimator()) a->SetFloat(GatheringSpeed, speed);
}
void CharacterAnimationController::TriggerAttack() {
  if (auto* a = GetAnimator()) a->SetTrigger(AttackTrigger);
}
void CharacterAnimationController::TriggerDeath() {
  if (auto* a = GetAnimator()) a->SetTrigger(DeathTrigger);
}
void CharacterAnimationController::TriggerGathering() {
  if (auto* a = GetAnimator()) a->SetTrigger(GatherTrigger);
}
void CharacterAnimationController::SetIsGathering(bool isGathering) {
  if (auto* a = GetAnimator()) a->SetBool(IsGatheringBool, isGathering);
}
void CharacterAnimationController::SetIsRepairing(bool isRepairing) {
  if (auto* a = GetAnimator()) a->SetBool(IsRepairingBool, isRepairing);
}

}  // namespace game
