#pragma once

#include "engine/math/MathTypes.h"
#include "engine/reflect/Asset.h"

namespace game {

class EntityController;
class IDamageable;

// Turns a strike into damage: the source's Damage stat times the multiplier, dealt to the target.
class DamageProfile : public engine::Asset {
 public:
  float damageMultiplier = 1.0f;

  // Nothing without a target or once the source is gone. The hit position is for subclasses.
  virtual void ProcessDamage(IDamageable* target, EntityController* source, const engine::Vector3& hitPosition);

  template <class V>
  void Reflect(V& v) {
    v("damageMultiplier", damageMultiplier);
  }
};

}  // namespace game
