#include "game/Gameplay/Stronghold/Stronghold.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/di/Resolver.h"
#include "game/Events/WaveStartedEventChannel.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/SaveSystem/GameData.h"
#include "game/Stats/IStrongholdStatsFactory.h"

namespace game {

void Stronghold::Inject(engine::Resolver& resolver) {
  // Everything resolved before anything is stored, so a failed injection leaves the stronghold as it was.
  IStrongholdStatsFactory& factory = resolver.Resolve<IStrongholdStatsFactory>();
  WaveStartedEventChannel& channel = resolver.Resolve<WaveStartedEventChannel>();
  WaveManager& waves = resolver.Resolve<WaveManager>();
  EntityManager& entities = resolver.Resolve<EntityManager>();
  ResourceManager& resources = resolver.Resolve<ResourceManager>();
  strongholdStatsFactory = &factory;
  waveStartedEventChannel = &channel;
  waveManager = &waves;
  entityManager = &entities;
  resourceManager = &resources;
}

void Stronghold::Awake() {
  if (entityManager != nullptr) entityManager->SetStronghold(this, enemyDetector.Get());
  if (waveStartedEventChannel != nullptr) waveStartedEventChannel->Subscribe(this, &Stronghold::OnWaveStarted);
  if (waveManager != nullptr) waveManager->onWaveEnded.Add(this, &Stronghold::OnWaveEnded);
}

void Stronghold::OnDestroy() {
  if (Stats) Stats->onLevelUp.Remove(this, &Stronghold::OnLevelUp);
  if (waveStartedEventChannel != nullptr) waveStartedEventChannel->UnSubscribe(this, &Stronghold::OnWaveStarted);
  if (waveManager != nullptr) waveManager->onWaveEnded.Remove(this, &Stronghold::OnWaveEnded);
}

void Stronghold::Initialize() {
  if (Stats) Stats->onLevelUp.Remove(this, &Stronghold::OnLevelUp);
  for (const engine::Ref<StrongholdStructure>& structure : structures) {
    if (!structure) continue;
    if (auto* damageable = structure->GetComponent<IDamageable>()) damageables.emplace_back(damageable);
  }
  if (strongholdStatsFactory == nullptr) {
    throw std::logic_error("Stronghold " + gameObject().name() + " was started without its level services");
  }
  Stats = strongholdStatsFactory->Create(baseStats);
  Stats->Initialize(baseStats);
  Stats->onLevelUp.Add(this, &Stronghold::OnLevelUp);
}

void Stronghold::RefreshAfterDataLoad() {
  if (Stats) RefreshStructures(Stats->Level());
}

void Stronghold::OnLevelUp(int newLevel) { RefreshStructures(newLevel); }

void Stronghold::RefreshStructures(int level) {
  for (const engine::Ref<StrongholdStructure>& structure : structures) {
    if (structure) structure->Refresh(level);
  }
}

std::vector<StrongholdSection*> Stronghold::PurchasedSections() const {
  std::vector<StrongholdSection*> purchased;
  for (const engine::Ref<StrongholdSection>& section : sections) {
    if (section && section->IsPurchased()) purchased.push_back(section.Get());
  }
  return purchased;
}

// No section visuals yet: they come with the section visibility rules, which read PurchasedSections().
void Stronghold::RefreshSectionVisuals() {}

void Stronghold::RefreshVisuals() {
  if (Stats) RefreshStructures(Stats->Level());
  RefreshSectionVisuals();
}

bool Stronghold::TryPurchaseSection(StrongholdSection& sectionToPurchase) {
  if (resourceManager == nullptr || !resourceManager->Wallet()->TryPurchase(sectionToPurchase.Cost())) return false;
  sectionToPurchase.SetPurchased(true);
  RefreshSectionVisuals();
  return true;
}

void Stronghold::HealAndRespawnAllStructures() {
  for (const engine::Ref<IDamageable>& damageable : damageables) {
    if (!damageable) continue;
    damageable->Respawn();
    damageable->Heal(damageable->MaxHealth(), false);
  }
  // Respawning activates a structure whatever the level; the level decides again.
  if (Stats) RefreshStructures(Stats->Level());
}

void Stronghold::OnWaveStarted(const WaveStartedEvent& data) {
  if (data.spawnedManually && respawnAndHealStructuresOnWaveStart) HealAndRespawnAllStructures();
}

void Stronghold::OnWaveEnded() {
  const WaveConfig* config = waveManager != nullptr ? waveManager->GetWaveConfig() : nullptr;
  if (config != nullptr && config->spawnWavesManually && respawnAndHealStructuresOnWaveEnd) {
    HealAndRespawnAllStructures();
  }
}

void Stronghold::Save(GameData& gameData) {
  if (!gameData.ActiveRunData) throw std::logic_error("Stronghold::Save: the save data has no active run");
  gameData.ActiveRunData->StrongholdStats = Stats;
  auto data = std::make_shared<StrongholdData>();
  for (const engine::Ref<StrongholdSection>& section : sections) {
    if (!section) continue;
    const SerializableGuid id = section->PersistentId() != nullptr ? section->PersistentId()->Id() : SerializableGuid();
    data->StrongholdSections.emplace_back(id, section->IsPurchased());
  }
  gameData.ActiveRunData->strongholdData = std::move(data);
}

void Stronghold::Load(GameData& gameData) {
  if (!gameData.ActiveRunData) throw std::logic_error("Stronghold::Load: the save data has no active run");
  const ActiveRunData& run = *gameData.ActiveRunData;
  if (run.StrongholdStats && Stats && run.StrongholdStats != Stats) Stats->CopyStateFrom(*run.StrongholdStats);
  if (run.strongholdData) {
    for (const engine::Ref<StrongholdSection>& section : sections) {
      // A section without an id matches no record.
      if (!section || section->PersistentId() == nullptr) continue;
      for (const StrongholdSectionSaveData& record : run.strongholdData->StrongholdSections) {
        if (record.id == section->PersistentId()->Id()) section->SetPurchased(record.isPurchased);
      }
    }
  }
  RefreshVisuals();
}

void Stronghold::PopulateStructureList() {
  structures.clear();
  for (StrongholdStructure* structure : GetComponentsInChildren<StrongholdStructure>(true)) {
    structures.emplace_back(structure);
  }
}

}  // namespace game
