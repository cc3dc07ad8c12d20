#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "game/Characters/Attack.h"

namespace game {

class EntityController;

// One attacker's use of a shared attack: its running cooldown.
class AttackInstance {
 public:
  AttackInstance(Attack* data, EntityController* owner);

  Attack* AttackData() const { return attackData.Get(); }
  // The asset's cooldown shortened by the owner's ability haste.
  float Cooldown() const;
  void UpdateCooldown(float deltaTime);
  bool IsOnCooldown() const { return currentCooldown > 0.0f; }
  void TriggerCooldown() { currentCooldown = Cooldown(); }

  float currentCooldown = 0.0f;

 private:
  engine::AssetRef<Attack> attackData;
  engine::Ref<EntityController> owner;
};

}  // namespace game
