#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

class CharacterStats;
class EntityController;

// Damage, healing, death and respawn of a character or structure.
class IDamageable : public engine::ObjectInterface {
 public:
  virtual ~IDamageable() = default;
  virtual void Initialize(std::shared_ptr<CharacterStats> stats, EntityController* owner) = 0;
  virtual void TakeDamage(float amount) = 0;
  virtual void Heal(float amount, bool allowOverheal) = 0;
  virtual void Die() = 0;
  virtual void Respawn() = 0;
  // The points attackers aim at; never empty.
  virtual std::vector<engine::Transform*> GetAttackTargets() = 0;
  virtual bool IsDead() const = 0;
  virtual bool IsImmune() const = 0;
  virtual float MaxHealth() const = 0;
  virtual float CurrentHealth() const = 0;
  virtual engine::Event<>& OnDeath() = 0;
  virtual engine::Event<>& OnRespawn() = 0;
  // The signed change of health.
  virtual engine::Event<float>& OnHealthChanged() = 0;
};

}  // namespace game
