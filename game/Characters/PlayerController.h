#pragma once

#include "engine/core/Ref.h"
#include "game/Characters/EntityController.h"
#include "game/Characters/PickupController.h"

namespace game {

class ActionPriorityController;
class IEntityRegistry;

// The player character: levels up by itself from experience, registers as the level's player, and saves its
// level and experience in the active run.
class PlayerController : public EntityController {
 public:
  // Editor field: the loot pickup on the player.
  engine::Ref<PickupController> pickupController;
  // Editor field: the arbiter of the player's actions.
  engine::Ref<ActionPriorityController> actionPriorityController;

  void Inject(engine::Resolver& resolver) override;

  // Every level the experience pays for, several from one grant when it suffices.
  void TryLevelUp();

  void Save(GameData& gameData) override;
  void Load(GameData& gameData) override;

  template <class V>
  void Reflect(V& v) {
    EntityController::Reflect(v);
    v("pickupController", pickupController);
    v("actionPriorityController", actionPriorityController);
  }

 protected:
  void Awake() override;
  // The sibling controllers, then the pickup with the base stats, and the arbiter for every sibling action
  // (the attacks only with an attack controller).
  void InitializeControllers() override;
  void OnExperienceGained() override { TryLevelUp(); }
  // Experience, loot and the death event, then the registry loses its player (the run's defeat).
  void OnDeath() override;

 private:
  IEntityRegistry* entityManager = nullptr;
};

}  // namespace game
