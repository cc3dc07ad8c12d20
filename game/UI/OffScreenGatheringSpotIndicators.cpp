/*
 * Shows markers for the stronghold's off-screen resource groups, but only while highlighting is
 * requested. The channel's event sets highlightResources and starts or stops the base class's
 * loop; each update then compares the groups with the main camera's view. Enabling subscribes to
 * the channel, and disabling unsubscribes and destroys the arrows.
 */
#include "game/UI/OffScreenGatheringSpotIndicators.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/render/Camera.h"
#include "game/Events/HighlightGatherableResourcesChannel.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/Gathering/GatherableResourceGroup.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/Utility/PoolManager.h"

namespace game {

void OffScreenGatheringSpotIndicators::Inject(engine::Resolver& resolver) {
  // A level without these shows no markers.
  PoolManager* pool = resolver.TryResolve<PoolManager>();
  EntityManager* entities = resolver.TryResolve<EntityManager>();
  SpawnLocationList* locations = resolver.TryResolve<SpawnLocationList>();
  HighlightGatherableResourcesChannel* channel = resolver.TryResolve<HighlightGatherableResourcesChannel>();
  if (resolver.isChecking()) return;
  // The window outlives the level: a new level's channel starts without a highlight request, as the level does.
  if (highlightGatherableResourcesChannel.Get() != channel) highlightResources = false;
  // All bindings are cleared before the new ones are made, so a service this level lacks reads as
  // null instead of staying bound to the last level's.
  poolManager = {};
  entityManager = {};
  spawnLocations = {};
  highlightGatherableResourcesChannel = {};
  if (pool != nullptr) poolManager.Bind(*pool, resolver);
  if (entities != nullptr) entityManager.Bind(*entities, resolver);
  if (locations != nullptr) spawnLocations.Bind(*locations, resolver);
  if (channel != nullptr) highlightGatherableResourcesChannel.Bind(*channel, resolver);
}

void OffScreenGatheringSpotIndicators::OnEnable() {
  // The flag survives a disable, so a highlight request still in force resumes the loop here
  // without a new event.
  if (highlightResources) StartLoop();
  subscribedTo = highlightGatherableResourcesChannel.Get();
  if (subscribedTo != nullptr)
    subscribedTo->Subscribe(this, &OffScreenGatheringSpotIndicators::OnHighlightGatherableResources);
}

void OffScreenGatheringSpotIndicators::OnDisable() {
  // False is enough, since DestroyAllArrows follows directly.
  StopLoop(false);
  DestroyAllArrows();
  // A channel whose scope is gone went with it.
  if (subscribedTo != nullptr && highlightGatherableResourcesChannel.Get() == subscribedTo)
    subscribedTo->UnSubscribe(this, &OffScreenGatheringSpotIndicators::OnHighlightGatherableResources);
  subscribedTo = nullptr;
}

void OffScreenGatheringSpotIndicators::OnHighlightGatherableResources(const HighlightGatherableResourcesEvent& data) {
  highlightResources = data.highlight;
  if (highlightResources) {
    RestartLoop();
  } else {
    StopLoop(true);
  }
}

void OffScreenGatheringSpotIndicators::StopLoop(bool removeArrows) {
  // The overload with a parameter hides the base class's StopLoop, so the call has to be
  // qualified.
  OffScreenIndicatorsBase::StopLoop();
  if (removeArrows) RemoveAllArrows();
}

void OffScreenGatheringSpotIndicators::RestartLoop() {
  // Stopping first keeps a repeated highlight request from running a second loop beside the first,
  // and the arrows are built anew.
  StopLoop(true);
  StartLoop();
}

void OffScreenGatheringSpotIndicators::UpdateIndicators() {
  const EntityManager* entities = entityManager.Get();
  // The cast gives null when there is no stronghold or the entity is of another type; the loop is
  // then skipped and the last call keeps no arrow.
  const auto* stronghold = entities != nullptr ? dynamic_cast<const Stronghold*>(entities->GetStronghold()) : nullptr;
  const engine::Camera* camera = engine::Camera::Main(world());
  std::vector<const engine::Component*> shown;
  if (stronghold != nullptr && camera != nullptr) {
    for (const engine::Ref<GatherableResourceGroup>& entry : stronghold->gatherableResourceGroups) {
      GatherableResourceGroup* group = entry.Get();
      if (group == nullptr) continue;
      const engine::Vector3 position = group->transform().position();
      if (OffScreenIndicator::IsOffScreen(*camera, position)) {
        AddOrUpdateArrow(*group, position);
        shown.push_back(group);
      } else {
        RemoveArrow(*group);
      }
    }
  }
  // The loop removes arrows only for groups still listed; this call also drops those whose group
  // has left the stronghold's list or is gone.
  RemoveArrowsExcept(shown);
}

}  // namespace game
