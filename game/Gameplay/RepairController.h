#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Characters/AttackController.h"
#include "game/Characters/CharacterAnimationController.h"
#include "game/Characters/IController.h"
#include "game/Characters/IPriorityAction.h"
#include "game/Gameplay/IRepairer.h"
#include "game/Gameplay/RepairZone.h"

namespace game {

class ActionPriorityController;
class EntityManager;

// The player's side of a manual repair zone. The player repairs while inside a manual zone whose structure
// is damaged, with no enemy in the stronghold's grounds and the action priority allowing it; it does not
// attack meanwhile.
class RepairController : public engine::Component, public IController, public IRepairer, public IPriorityAction {
 public:
  // The player's tool visuals listen.
  engine::Event<> OnRepairingStarted;
  engine::Event<> OnRepairingStopped;

  void Inject(engine::Resolver& resolver) override;

  const std::shared_ptr<CharacterStats>& Stats() const override { return stats; }
  // Keeps the stats; the owner is not kept.
  void Initialize(std::shared_ptr<CharacterStats> stats, EntityController* owner) override;

  bool IsRepairPercentageBased() const override;
  float RepairPerSecond() const override;
  bool IsRepairing() const override { return isRepairing; }
  void RepairZoneEntered(RepairZone& zone) override;
  // Leaving a zone other than the current one (overlapping zones) changes nothing.
  void RepairZoneExited(RepairZone& zone) override;

  void SetActionPriorityController(ActionPriorityController* controller) override;
  ActionPriorityController* GetActionPriorityController() const override { return actionPriorityController.Get(); }

  bool CanRepair() const;
  bool IsInRepairZone() const { return isInRepairZone; }
  RepairZone* CurrentZone() const { return currentZone.Get(); }

  template <class V>
  void Reflect(V&) {}

 protected:
  void Awake() override;
  void Update() override;

 private:
  void TryStartRepairing();
  void StopRepairing();
  void SetIsRepairing(bool value);

  bool isRepairing = false;
  bool isInRepairZone = false;
  bool canRepair = true;
  engine::Ref<RepairZone> currentZone;
  std::shared_ptr<CharacterStats> stats;
  engine::Ref<CharacterAnimationController> animationController;
  engine::Ref<AttackController> attackController;
  engine::Ref<ActionPriorityController> actionPriorityController;
  EntityManager* entityManager = nullptr;
};

}  // namespace game
