#pragma once

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "game/Tutorials/BaseTutorialAction.h"

namespace game {

class EntityManager;
class PlayerController;

// Waits for the player to move: once far enough from where it stood, or (continuous) for long enough at a
// per-frame distance. The player is looked up when the wait begins and again while there is none, so a
// tutorial that starts before the player spawns still sees it.
class DetectPlayerMovementAction : public BaseTutorialAction {
 public:
  bool detectContinuousMovement = false;
  float requiredMovementDuration = 2.0f;
  float continuousMovementThreshold = 0.05f;
  float singleMovementThreshold = 0.1f;

  EntityManager* entityManager = nullptr;

  void Inject(engine::Resolver& resolver) override;
  void StartAction() override;
  void UpdateAction() override;

  template <class V>
  void Reflect(V& v) {
    BaseTutorialAction::Reflect(v);
    v("detectContinuousMovement", detectContinuousMovement);
    v("requiredMovementDuration", requiredMovementDuration);
    v("continuousMovementThreshold", continuousMovementThreshold);
    v("singleMovementThreshold", singleMovementThreshold);
  }

 private:
  bool LookUpPlayer();

  engine::Vector3 lastPosition{0.0f};
  float movementTimer = 0.0f;
  engine::Ref<PlayerController> cachedPlayer;
};

}  // namespace game
