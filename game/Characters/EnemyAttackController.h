#pragma once

#include "game/Characters/AttackController.h"

namespace game {

// An enemy's attacks: a forced target first, then the player while the enemy is inside the stronghold's
// grounds, then its gate while that can be hit, else the player.
class EnemyAttackController : public AttackController {
 public:
  void SetGateTarget(EntityController* mainTarget) { gateTarget = mainTarget; }
  EntityController* GateTarget() const { return gateTarget.Get(); }

  template <class V>
  void Reflect(V& v) {
    AttackController::Reflect(v);
  }

 protected:
  void GetAttackTargetsInfo() override;

 private:
  engine::Ref<EntityController> gateTarget;
};

}  // namespace game
