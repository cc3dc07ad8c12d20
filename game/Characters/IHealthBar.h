#pragma once

#include "engine/core/Object.h"

namespace game {

// The world health bar a health component drives; the bar itself belongs to the user interface above the
// characters.
class IHealthBar : public engine::ObjectInterface {
 public:
  virtual ~IHealthBar() = default;
  // Full at `maxHealth`.
  virtual void Initialize(float maxHealth) = 0;
  virtual void Initialize(float maxHealth, float currentHealth) = 0;
  virtual void TakeDamage(float amount) = 0;
  virtual void Heal(float amount) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace game
