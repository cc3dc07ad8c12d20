/*
 * Ties a worker's behaviour graph to whether it may act and to the player's touch. Both a lost
 * ability to act and a deposit go through ResetBehaviour, so the worker begins its routine afresh
 * afterwards.
 */
#include "game/Gameplay/Gathering/GathererController.h"

#include "engine/behaviour/BehaviourGraphAgent.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/Gameplay/Gathering/GatheringService.h"

namespace game {

void GathererController::Awake() {
  EntityController::Awake();
  behaviorGraphAgent.Reset(GetComponent<engine::BehaviourGraphAgent>());
  navAgent.Reset(GetComponent<engine::NavMeshAgent>());
}

void GathererController::OnActionStatusChanged(bool canAct) {
  if (!canAct) ResetBehaviour();
  if (behaviorGraphAgent) behaviorGraphAgent->SetEnabled(canAct);
}

void GathererController::ResetBehaviour() {
  if (navAgent) navAgent->ResetPath();
  // Freed before the graph restarts, so the new run does not begin with the old reservation.
  if (gatheringService) gatheringService->ReleaseReservedSpot();
  if (behaviorGraphAgent) behaviorGraphAgent->Restart();
}

void GathererController::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kPlayerTag) || !gatheringService) return;
  // With nothing to hand over, the touch leaves the worker's current task undisturbed.
  if (gatheringService->Wallet()->IsEmpty()) return;
  gatheringService->DepositResourcesInstantly();
  ResetBehaviour();
}

}  // namespace game
