/*
 * Completes on the first gather event from the stronghold's nodes. StartAction collects the nodes
 * and subscribes to each; OnGathered unsubscribes from them through Release and then completes the
 * action.
 */
#include "game/Tutorials/WaitForGatheringAction.h"

#include "engine/di/Resolver.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/Gathering/GatherableResource.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/Tutorials/TutorialManager.h"

namespace game {

void WaitForGatheringAction::Inject(engine::Resolver& resolver) {
  TutorialManager& manager = resolver.Resolve<TutorialManager>();
  EntityManager& entities = resolver.Resolve<EntityManager>();
  if (resolver.isChecking()) return;
  tutorialManager = &manager;
  entityManager = &entities;
}

void WaitForGatheringAction::StartAction() {
  BaseTutorialAction::StartAction();
  gatherableResources.clear();
  // The nodes of the stronghold's resource groups.
  if (const auto* stronghold = dynamic_cast<const Stronghold*>(entityManager->GetStronghold())) {
    for (GatherableResource* resource : stronghold->GatherableResources()) gatherableResources.emplace_back(resource);
  }
  // With no stronghold or no nodes, no event could ever arrive, so the action ends here instead of
  // holding up the step.
  if (gatherableResources.empty()) {
    CompleteAction();
    return;
  }
  for (const engine::Ref<GatherableResource>& resource : gatherableResources) {
    resource->OnGathered().Add(this, &WaitForGatheringAction::OnGathered);
  }
}

void WaitForGatheringAction::OnGathered() {
  // Released first, so a gather from another node cannot complete the action again.
  Release();
  CompleteAction();
}

void WaitForGatheringAction::Release() {
  for (const engine::Ref<GatherableResource>& resource : gatherableResources) {
    // Nodes destroyed during the wait are skipped.
    if (resource) resource->OnGathered().Remove(this, &WaitForGatheringAction::OnGathered);
  }
  gatherableResources.clear();
}

}  // namespace game
