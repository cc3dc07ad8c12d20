#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "game/Characters/DamageProfile.h"
#include "game/Generic/CharacterType.h"

namespace engine {
class Resolver;
class Transform;
}  // namespace engine

namespace game {

class AttackTargetInfo;
class EntityController;
class ISoundManager;

// How far, how often and against which kinds of character an attacker strikes, and the damage profile of
// the strike. Shared by every attacker whose template lists it: it keeps no state per attacker.
class Attack : public engine::Asset {
 public:
  std::string abilityName;
  float cooldown = 0.0f;
  float range = 0.0f;
  engine::AssetRef<DamageProfile> damageProfile;
  CharacterType canAttackTargets = CharacterType::All;
  bool playAnimation = false;
  float animationAttackTriggerDelay = 0.5f;
  float movementLockDuration = -1.0f;
  bool lockMovementIfInRange = true;
  bool requireLineOfSight = true;
  bool startCooldownEvenIfTriggerFailed = false;
  bool enableLogs = false;
  engine::AssetRef<engine::AudioClip> hitSound;

  const std::string& AbilityName() const { return abilityName; }
  float Cooldown() const { return cooldown; }
  float Range() const { return range; }
  DamageProfile* GetDamageProfile() const { return damageProfile.Get(); }
  bool PlayAnimation() const { return playAnimation; }
  float AnimationAttackTriggerDelay() const { return animationAttackTriggerDelay; }
  bool LockMovementIfInRange() const { return lockMovementIfInRange; }
  float MovementLockDuration() const { return movementLockDuration; }
  bool RequireLineOfSight() const { return requireLineOfSight; }
  bool StartCooldownEvenIfTriggerFailed() const { return startCooldownEvenIfTriggerFailed; }
  const engine::AudioClip* HitSound() const { return hitSound.Get(); }
  int TargetCount() const { return 1; }

  bool CanAttack(CharacterType targetType) const;
  bool IsInRange(float distance) const { return distance <= range; }

  // Triggers when CanTrigger allows; answers CanTrigger.
  virtual bool TryTrigger(engine::Transform& sourcePosition, EntityController* source,
                          const AttackTargetInfo& targetInfo);
  // The target's kind, the range and, when required, the line of sight.
  virtual bool CanTrigger(const AttackTargetInfo& targetInfo) const;
  // The damage profile, centred on the source transform's position.
  virtual void Trigger(engine::Transform& sourcePosition, EntityController* owner, const AttackTargetInfo& targetInfo);

  void PlayHitSound(const engine::Vector3& position) const;

  // The last resolver wins. It is held weakly: once its scope is disposed the services it gave read as none.
  virtual void ResolveServices(engine::Resolver& resolver);
  bool IsResolved() const { return isResolved; }
  // The sound manager of the last resolver while that resolver lives and is not disposed.
  ISoundManager* GetSoundManager() const;

  template <class V>
  void Reflect(V& v) {
    v("abilityName", abilityName);
    v("cooldown", cooldown);
    v("range", range);
    v("damageProfile", damageProfile);
    v("canAttackTargets", canAttackTargets);
    v("playAnimation", playAnimation);
    v("animationAttackTriggerDelay", animationAttackTriggerDelay);
    v("movementLockDuration", movementLockDuration);
    v("lockMovementIfInRange", lockMovementIfInRange);
    v("requireLineOfSight", requireLineOfSight);
    v("startCooldownEvenIfTriggerFailed", startCooldownEvenIfTriggerFailed);
    v("enableLogs", enableLogs);
    v("hitSound", hitSound);
  }

 protected:
  void OnAfterLoad() override;
  // The last resolver, or null once it is gone or disposed.
  engine::Resolver* LiveResolver() const;

 private:
  bool isResolved = false;
  std::weak_ptr<engine::Resolver> resolver;
  ISoundManager* soundManager = nullptr;
};

}  // namespace game
