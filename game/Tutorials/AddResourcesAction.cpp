/*
 * Hands each listed amount to the ResourceManager fetched in Inject, all within StartAction.
 */
#include "game/Tutorials/AddResourcesAction.h"

#include "engine/di/Resolver.h"
#include "game/Gameplay/ResourceManager.h"

namespace game {

void AddResourcesAction::Inject(engine::Resolver& resolver) {
  ResourceManager& resources = resolver.Resolve<ResourceManager>();
  // A checking pass only resolves the dependency and leaves the pointer as it was.
  if (resolver.isChecking()) return;
  resourceManager = &resources;
}

void AddResourcesAction::StartAction() {
  BaseTutorialAction::StartAction();
  for (const ResourceAmount& entry : resourcesToAdd) {
    // Lines without a resource id are skipped.
    if (entry.resourceId && resourceManager != nullptr)
      resourceManager->AddResource(entry.resourceId->value, entry.amount);
  }
  CompleteAction();
}

}  // namespace game
