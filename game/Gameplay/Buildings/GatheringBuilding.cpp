/*
 * Keeps a building's workers in step with its stat. Injection supplies the services, Awake and
 * OnDestroy enter and leave the entity registry, Initialize builds the stats, and
 * RefreshAfterDataLoad staffs the building or hides it. Initialize has to run before saved data is
 * loaded, as the base's Load does nothing without stats.
 */
#include "game/Gameplay/Buildings/GatheringBuilding.h"

#include <algorithm>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/Gathering/GatheringService.h"
#include "game/Gameplay/Gathering/IGathererFactory.h"
#include "game/Gameplay/Gathering/ResourceStorage.h"
#include "game/Stats/IGatheringBuildingStatsFactory.h"

namespace game {

void GatheringBuilding::Inject(engine::Resolver& resolver) {
  IGatheringBuildingStatsFactory& stats = resolver.Resolve<IGatheringBuildingStatsFactory>();
  IGathererFactory& gatherer = resolver.Resolve<IGathererFactory>();
  EntityManager& entities = resolver.Resolve<EntityManager>();
  // A checking resolver only tests that the services resolve, so the fields stay untouched.
  if (resolver.isChecking()) return;
  statsFactory = &stats;
  gathererFactory = &gatherer;
  entityManager = &entities;
}

void GatheringBuilding::Awake() {
  if (entityManager != nullptr) entityManager->AddGatheringBuilding(this);
}

void GatheringBuilding::OnDestroy() {
  if (entityManager != nullptr) entityManager->RemoveGatheringBuilding(this);
}

void GatheringBuilding::Initialize() {
  REDOUBT_ASSERT(storage, "Gathering building '" + gameObject().name() + "' has no storage");
  REDOUBT_ASSERT(statsFactory != nullptr, "Gathering building '" + gameObject().name() + "' was not injected");
  // Replaces any earlier stats, so running this after a load would lose the loaded level.
  stats = statsFactory->Create(std::make_unique<StatsMediator<GatheringBuildingStatType>>(), baseStats);
  storage->Initialize();
}

void GatheringBuilding::RefreshAfterDataLoad() {
  // A building hidden here is shown and staffed later by TryPurchase.
  if (!isPurchasable || isPurchased) {
    InitializeForCurrentUpgrades();
  } else {
    gameObject().SetActive(false);
  }
}

std::vector<GatheringService*> GatheringBuilding::Gatherers() const {
  std::vector<GatheringService*> live;
  for (const engine::Ref<GatheringService>& worker : gatherers) {
    if (worker) live.push_back(worker.Get());
  }
  return live;
}

void GatheringBuilding::InitializeForCurrentUpgrades() {
  if (!stats || gathererFactory == nullptr) return;
  // A worker destroyed from elsewhere no longer counts.
  std::erase_if(gatherers, [](const engine::Ref<GatheringService>& worker) { return !worker; });
  // A negative count is taken as zero, which removes every worker.
  const int target = std::max(0, stats->GathererCount());
  // With 2 live workers and a target of 4, k runs over 3 and 4 and names the new ones Gatherer 3
  // and Gatherer 4.
  for (int k = static_cast<int>(gatherers.size()) + 1; k <= target; ++k) {
    GatheringService* worker = gathererFactory->Create(transform().position(), engine::Quat::identity());
    // Workers made before a failed creation stay, and the next call tries for the rest.
    if (worker == nullptr) return;
    gatherers.emplace_back(worker);
    worker->AssignResourceStorage(storage.Get());
    worker->gameObject().SetName("Gatherer " + std::to_string(k));
  }
  while (static_cast<int>(gatherers.size()) > target) {
    // Read before pop_back, which drops the reference. It cannot be empty, since dead entries were
    // erased above.
    GatheringService* newest = gatherers.back().Get();
    gatherers.pop_back();
    world().Destroy(&newest->gameObject());
  }
}

}  // namespace game
