#pragma once

#include "engine/core/Component.h"

namespace game {

class IDamageable;

// The damage look of a structure or unit by its health; started by its player-owned unit with the unit's
// health component. The bands and the destroyed look come with the character effects.
class HealthBasedVisualController : public engine::Component {
 public:
  virtual void Initialize(IDamageable& healthComponent) { this->healthComponent = &healthComponent; }
  IDamageable* HealthComponent() const { return healthComponent; }

  template <class V>
  void Reflect(V&) {}

 private:
  IDamageable* healthComponent = nullptr;
};

}  // namespace game
