/*
 * Pays a resource into the run wallet when a wave ends. Inject stores the services and builds the
 * stats, and enabling and disabling add and remove the wave subscription, so hiding an unbought
 * building is what stops its income. Awake and OnDestroy keep the entity registry up to date.
 */
#include "game/Gameplay/Buildings/ResourceGenerationBuilding.h"

#include "engine/di/Resolver.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Stats/IResourceGenerationBuildingStatsFactory.h"

namespace game {

void ResourceGenerationBuilding::Inject(engine::Resolver& resolver) {
  IResourceGenerationBuildingStatsFactory& factory = resolver.Resolve<IResourceGenerationBuildingStatsFactory>();
  EntityManager& entities = resolver.Resolve<EntityManager>();
  WaveManager& waves = resolver.Resolve<WaveManager>();
  ResourceManager& resources = resolver.Resolve<ResourceManager>();
  if (resolver.isChecking()) return;
  entityManager = &entities;
  waveManager = &waves;
  resourceManager = &resources;
  // Built only once, so a repeated injection keeps the existing stats and their level.
  if (!stats) stats = factory.Create(std::make_unique<StatsMediator<ResourceGenerationBuildingStatType>>(), baseStats);
}

void ResourceGenerationBuilding::Awake() {
  if (entityManager != nullptr) entityManager->AddResourceGenerationBuilding(this);
}

void ResourceGenerationBuilding::OnDestroy() {
  if (entityManager != nullptr) entityManager->RemoveResourceGenerationBuilding(this);
}

void ResourceGenerationBuilding::OnEnable() {
  // Needs injection to have come first: without a wave manager nothing is subscribed, and the next
  // chance is the next enable.
  if (waveManager != nullptr) waveManager->onWaveEnded.Add(this, &ResourceGenerationBuilding::OnWaveEnded);
}

void ResourceGenerationBuilding::OnDisable() {
  if (waveManager != nullptr) waveManager->onWaveEnded.Remove(this, &ResourceGenerationBuilding::OnWaveEnded);
}

void ResourceGenerationBuilding::RefreshAfterDataLoad() {
  if (isPurchasable && !isPurchased) gameObject().SetActive(false);
}

void ResourceGenerationBuilding::OnWaveEnded() {
  // If the stats, the base asset, its resource id or the resource manager is missing, the wave
  // pays nothing.
  if (!stats || !baseStats || !baseStats->ResourceOnWaveEndId() || resourceManager == nullptr) return;
  // Read at each wave end, so a level bought during the wave counts for that wave's payment.
  const int amount = stats->ResourcesOnWaveEndAmount();
  if (amount != 0) resourceManager->Wallet()->AddItem(baseStats->ResourceOnWaveEndId()->value, amount);
}

}  // namespace game
