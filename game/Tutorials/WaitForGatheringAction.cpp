#include "game/Tutorials/WaitForGatheringAction.h"

#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/Gathering/GatherableResource.h"
#include "game/Gameplay/Gathering/GatherableResourceGroup.h"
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
  // The level's resource groups, group by group.
  for (const GatherableResourceGroup* group : world().FindObjectsByType<GatherableResourceGroup>(true)) {
    for (const engine::Ref<GatherableResource>& resource : group->ResourceList()) {
      if (resource) gatherableResources.push_back(resource);
    }
  }
  if (gatherableResources.empty()) {
    CompleteAction();
    return;
  }
  for (const engine::Ref<GatherableResource>& resource : gatherableResources) {
    resource->OnGathered().Add(this, &WaitForGatheringAction::OnGathered);
  }
}

void WaitForGatheringAction::OnGathered() {
  Release();
  CompleteAction();
}

void WaitForGatheringAction::Release() {
  for (const engine::Ref<GatherableResource>& resource : gatherableResources) {
    if (resource) resource->OnGathered().Remove(this, &WaitForGatheringAction::OnGathered);
  }
  gatherableResources.clear();
}

}  // namespace game
