/*
 * Decides whether a strike may hit a target and hands the hit to the damage profile. TryTrigger
 * joins the check and the strike, while Trigger alone strikes without checking, for callers that
 * checked earlier. Services come from the last resolver and are read through a liveness test.
 */
#include "game/Characters/Attack.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/Resolver.h"
#include "engine/reflect/ContentError.h"
#include "game/Characters/AttackTargetInfo.h"
#include "game/Characters/EntityController.h"
#include "game/Characters/ISoundManager.h"

namespace game {

namespace {

std::string Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

// Rejects the asset at load time, naming the field at fault in the error.
void Attack::OnAfterLoad() {
  if (!damageProfile)
    throw engine::ContentError(engine::AssetDatabase::FileName(assetPath()), "damageProfile",
                               "an attack needs a damage profile");
}

// One shared flag is enough, so a target of several kinds is accepted when any of them is listed.
bool Attack::CanAttack(CharacterType targetType) const { return SharesAnyFlag(targetType, canAttackTargets); }

// Reads the distance and sight stored in the info and measures nothing itself, so the answer is as
// fresh as that info.
bool Attack::CanTrigger(const AttackTargetInfo& targetInfo) const {
  EntityController* target = targetInfo.controller.Get();
  if (target == nullptr || !target->GetBaseCharacterStats()) return false;
  if (!CanAttack(target->GetBaseCharacterStats()->CharacterType())) return false;
  if (targetInfo.distance > range) return false;
  return !requireLineOfSight || targetInfo.isInLineOfSight;
}

bool Attack::TryTrigger(engine::Transform& sourcePosition, EntityController* source,
                        const AttackTargetInfo& targetInfo) {
  const bool can = CanTrigger(targetInfo);
  if (can) Trigger(sourcePosition, source, targetInfo);
  return can;
}

void Attack::Trigger(engine::Transform& sourcePosition, EntityController* owner, const AttackTargetInfo& targetInfo) {
  EntityController* target = targetInfo.controller.Get();
  if (enableLogs) {
    engine::Log::Info("Enemy " + (target != nullptr ? target->gameObject().name() : std::string("null")) +
                      " attacked using " + abilityName + ".\nLos: " + Bool(targetInfo.isInLineOfSight) +
                      "\nCooldown: " + std::to_string(cooldown) + "\nDistance: " + std::to_string(targetInfo.distance));
  }
  // OnAfterLoad covers loaded assets; this covers an attack whose profile is empty at the time of
  // the strike.
  if (!damageProfile) return;
  // A target that is gone by now is passed as null, and the profile still runs around the source's
  // position.
  damageProfile->ProcessDamage(target != nullptr ? target->GetBaseHealthController() : nullptr, owner,
                               sourcePosition.position());
}

void Attack::PlayHitSound(const engine::Vector3& position) const {
  ISoundManager* manager = GetSoundManager();
  if (!hitSound || manager == nullptr) return;
  manager->PlaySound(hitSound.Get(), position, 1.0f, 0.0f, false);
}

// The sound manager is kept as a plain pointer, so it must be read through GetSoundManager, which
// checks the resolver first.
void Attack::ResolveServices(engine::Resolver& newResolver) {
  resolver = newResolver.weak_from_this();
  soundManager = newResolver.TryResolve<ISoundManager>();
  isResolved = true;
}

engine::Resolver* Attack::LiveResolver() const {
  std::shared_ptr<engine::Resolver> live = resolver.lock();
  if (!live || live->isDisposed()) return nullptr;
  return live.get();
}

ISoundManager* Attack::GetSoundManager() const { return LiveResolver() != nullptr ? soundManager : nullptr; }

}  // namespace game
