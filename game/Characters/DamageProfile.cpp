/*
 * Scales the source's Damage stat and hands it to the target: a Damage of 10 with a multiplier of
 * 1.5 deals 15.
 */
#include "game/Characters/DamageProfile.h"

#include "game/Characters/EntityController.h"
#include "game/Characters/IDamageable.h"

namespace game {

void DamageProfile::ProcessDamage(IDamageable* target, EntityController* source, const engine::Vector3&) {
  if (target == nullptr || source == nullptr || !source->Stats()) return;
  target->TakeDamage(source->Stats()->Damage() * damageMultiplier);
}

}  // namespace game
