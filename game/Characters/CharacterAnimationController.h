#pragma once

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class VisualControllerBase;

// The one writer of a character's animator parameters. Follows the animator of the character's current look
// and measures the attack, gather and death clips, whose lengths time those actions.
class CharacterAnimationController : public engine::Component {
 public:
  static constexpr std::string_view kMovementSpeed = "SpeedMagnitude";
  static constexpr std::string_view kHorizontalX = "HorizontalX";
  static constexpr std::string_view kHorizontalY = "HorizontalY";
  static constexpr std::string_view kAttackSpeed = "attackSpeed";
  static constexpr std::string_view kGatheringSpeed = "gatheringSpeed";
  static constexpr std::string_view kAttackTrigger = "attack";
  static constexpr std::string_view kDeathTrigger = "death";
  static constexpr std::string_view kGatherTrigger = "gather";
  static constexpr std::string_view kIsGatheringBool = "isGathering";
  static constexpr std::string_view kIsRepairingBool = "isRepairing";
  static constexpr std::string_view AttackState = "Attack";
  static constexpr std::string_view GatheringState = "Gather";
  static constexpr std::string_view DeathState = "Death";

  static constexpr int MovementSpeed = engine::Animator::StringToHash(kMovementSpeed);
  static constexpr int HorizontalX = engine::Animator::StringToHash(kHorizontalX);
  static constexpr int HorizontalY = engine::Animator::StringToHash(kHorizontalY);
  static constexpr int AttackSpeed = engine::Animator::StringToHash(kAttackSpeed);
  static constexpr int GatheringSpeed = engine::Animator::StringToHash(kGatheringSpeed);
  static constexpr int AttackTrigger = engine::Animator::StringToHash(kAttackTrigger);
  static constexpr int DeathTrigger = engine::Animator::StringToHash(kDeathTrigger);
  static constexpr int GatherTrigger = engine::Animator::StringToHash(kGatherTrigger);
  static constexpr int IsGatheringBool = engine::Animator::StringToHash(kIsGatheringBool);
  static constexpr int IsRepairingBool = engine::Animator::StringToHash(kIsRepairingBool);

  static constexpr float kDefaultClipDuration = 1.0f;

  // Editor field: the character's own animator.
  engine::Ref<engine::Animator> animator;

  float attackAnimationDuration = kDefaultClipDuration;
  float gatheringAnimationDuration = kDefaultClipDuration;
  float deathAnimationDuration = kDefaultClipDuration;

  void SetMovementSpeed(float speed);
  void SetHorizontalXFloat(float xFloat);
  void SetHorizontalYFloat(float yFloat);
  void SetAttackSpeed(float speed);
  void SetGatheringSpeed(float speed);
  void TriggerAttack();
  void TriggerDeath();
  void TriggerGathering();
  void SetIsGathering(bool isGathering);
  void SetIsRepairing(bool isRepairing);
  // In the "Attack" state of layer 0, or moving into it.
  bool IsAttacking();

  float GetAttackDuration() const { return attackAnimationDuration; }
  float GetGatherDuration() const { return gatheringAnimationDuration; }
  float GetDeathDuration() const { return deathAnimationDuration; }

  // The current look's animator when there is a visual controller, else the own one; a change re-measures.
  engine::Animator* GetAnimator();
  void InitializeClipDurations();

  template <class V>
  void Reflect(V& v) {
    v("animator", animator);
  }

 protected:
  void Start() override;

 private:
  void MeasureClip(const engine::AnimationClip& clip);

  engine::Ref<engine::Animator> lastAccessedAnimator;
  engine::Ref<VisualControllerBase> entityVisualController;
};

}  // namespace game
