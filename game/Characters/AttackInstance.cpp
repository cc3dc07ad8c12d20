/*
 * Computes one attack's hasted cooldown and counts the running cooldown down by frame time,
 * stopping at zero.
 */
#include "game/Characters/AttackInstance.h"

#include "game/Characters/EntityController.h"

namespace game {

AttackInstance::AttackInstance(Attack* data, EntityController* newOwner) : attackData(data), owner(newOwner) {}

float AttackInstance::Cooldown() const {
  if (!attackData) return 0.0f;
  const float haste = owner && owner->Stats() ? owner->Stats()->AbilityHaste() : 0.0f;
  // The added 1 makes zero haste neutral: haste 0.5 turns 3 seconds into 2.
  return attackData->Cooldown() / (haste + 1.0f);
}

void AttackInstance::UpdateCooldown(float deltaTime) {
  if (currentCooldown > 0.0f) currentCooldown = currentCooldown - deltaTime > 0.0f ? currentCooldown - deltaTime : 0.0f;
}

}  // namespace game
