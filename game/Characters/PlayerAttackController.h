#pragma once

#include <cstddef>
#include <vector>

#include "game/Characters/AttackController.h"
#include "game/Characters/EnemyTargetGrid.h"
#include "game/Characters/IPriorityAction.h"

namespace game {

class ActionPriorityController;

// The attacks of the player (and of towers and units, which carry it without an arbiter): every targettable
// enemy of the level is a candidate; with an arbiter, attacking is the Attack action.
class PlayerAttackController : public AttackController, public IPriorityAction {
 public:
  void SetActionPriorityController(ActionPriorityController* controller) override;
  ActionPriorityController* GetActionPriorityController() const override { return actionPriorityController.Get(); }

  template <class V>
  void Reflect(V& v) {
    AttackController::Reflect(v);
  }

 protected:
  bool CanAttack() override;
  void StartAttacking() override;
  void StopAttacking() override;
  void GetAttackTargetsInfo() override;
  // The enemies the registry's grid finds near, measured where they are now.
  bool GetAttackTargetsInfoWithin(float reach) override;

 private:
  // One point of a nearby enemy, kept until they are put in the registry's order.
  struct Nearby {
    const EnemyTargetGrid::Slot* slot;
    std::size_t point;
    engine::Vector3 at;
    float distance;
  };

  engine::Ref<ActionPriorityController> actionPriorityController;
  std::vector<Nearby> nearby;
};

}  // namespace game
