/*
 * Runs the stronghold's state from level start to save and load. Services arrive through Inject,
 * Awake hooks up the wave events, and Initialize creates the stats holder whose level the
 * structures follow; before that, the structure refreshes that read it do nothing. Section visuals
 * follow the purchased flags instead. Purchases refresh the section visuals, level-ups and wave
 * healing refresh the structures, and a load refreshes both.
 */
#include "game/Gameplay/Stronghold/Stronghold.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/di/Resolver.h"
#include "game/Events/WaveStartedEventChannel.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/SaveSystem/GameData.h"
#include "game/Stats/IStrongholdStatsFactory.h"

namespace game {
namespace {

// Every T on the stronghold's object and below it, inactive ones included, in hierarchy order.
template <class T>
void PopulateFromHierarchy(const engine::Component& root, std::vector<engine::Ref<T>>& list) {
  // Clearing first makes a repeated command rebuild the list instead of appending duplicates;
  // entries from outside the hierarchy are dropped.
  list.clear();
  for (T* found : root.GetComponentsInChildren<T>(true)) list.emplace_back(found);
}

}  // namespace

void Stronghold::Inject(engine::Resolver& resolver) {
  IStrongholdStatsFactory& factory = resolver.Resolve<IStrongholdStatsFactory>();
  WaveStartedEventChannel& channel = resolver.Resolve<WaveStartedEventChannel>();
  WaveManager& waves = resolver.Resolve<WaveManager>();
  EntityManager& entities = resolver.Resolve<EntityManager>();
  ResourceManager& resources = resolver.Resolve<ResourceManager>();
  // All five services are resolved before this test, so a checking pass still looks up each
  // dependency but leaves the stored pointers unchanged.
  if (resolver.isChecking()) return;
  strongholdStatsFactory = &factory;
  waveStartedEventChannel = &channel;
  waveManager = &waves;
  entityManager = &entities;
  resourceManager = &resources;
}

// Works on whatever Inject has stored, so injection has to come first; a service that is still
// null is skipped and not hooked up here.
void Stronghold::Awake() {
  if (entityManager != nullptr) entityManager->SetStronghold(this, enemyDetector.Get());
  if (waveStartedEventChannel != nullptr) waveStartedEventChannel->Subscribe(this, &Stronghold::OnWaveStarted);
  if (waveManager != nullptr) waveManager->onWaveEnded.Add(this, &Stronghold::OnWaveEnded);
}

// Mirrors the subscriptions so that no event calls a destroyed object. Save shares Stats with the
// run record, so the holder can outlive this component and its handler has to go as well.
void Stronghold::OnDestroy() {
  if (Stats) Stats->onLevelUp.Remove(this, &Stronghold::OnLevelUp);
  if (waveStartedEventChannel != nullptr) waveStartedEventChannel->UnSubscribe(this, &Stronghold::OnWaveStarted);
  if (waveManager != nullptr) waveManager->onWaveEnded.Remove(this, &Stronghold::OnWaveEnded);
}

void Stronghold::Initialize() {
  // The old holder may live on in a save record; removing the handler first keeps its level-ups
  // from reaching this object once Stats is replaced.
  if (Stats) Stats->onLevelUp.Remove(this, &Stronghold::OnLevelUp);
  for (const engine::Ref<StrongholdStructure>& structure : structures) {
    if (!structure) continue;
    // Looked up on the object rather than through Damageable(), which stays null until the
    // structure's Awake or first Refresh has run.
    if (auto* damageable = structure->GetComponent<IDamageable>()) damageables.emplace_back(damageable);
  }
  REDOUBT_ASSERT(strongholdStatsFactory != nullptr,
                 "Stronghold " + gameObject().name() + " was started without its level services");
  Stats = strongholdStatsFactory->Create(baseStats);
  Stats->Initialize(baseStats);
  // Added after the holder's own setup, so nothing raised during that setup reaches OnLevelUp.
  Stats->onLevelUp.Add(this, &Stronghold::OnLevelUp);
  if (WalletVisualizer* piles = storageSpace.Get(); piles != nullptr && resourceManager != nullptr) {
    piles->Initialize(resourceManager->Wallet());
  }
}

std::vector<GatherableResource*> Stronghold::GatherableResources() const {
  std::vector<GatherableResource*> resources;
  for (const engine::Ref<GatherableResourceGroup>& group : gatherableResourceGroups) {
    if (!group) continue;
    for (const engine::Ref<GatherableResource>& resource : group->ResourceList()) {
      if (resource) resources.push_back(resource.Get());
    }
  }
  return resources;
}

// Touches structures only; the section visuals are refreshed by Load.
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

void Stronghold::RefreshSectionVisuals() {
  // One list serves all the visuals. It can be a local because ProcessPersistentIDs uses the
  // pointer only during the call.
  const std::vector<StrongholdSection*> purchased = PurchasedSections();
  for (const engine::Ref<StrongholdSectionVisual>& visual : sectionVisuals) {
    if (visual) visual->ProcessPersistentIDs(&purchased);
  }
}

void Stronghold::RefreshVisuals() {
  if (Stats) RefreshStructures(Stats->Level());
  RefreshSectionVisuals();
}

bool Stronghold::TryPurchaseSection(StrongholdSection& sectionToPurchase) {
  // Payment is the last check and the first change, so a refusal leaves the section's flag and the
  // visuals as they were.
  if (resourceManager == nullptr || !resourceManager->Wallet()->TryPurchase(sectionToPurchase.Cost())) return false;
  sectionToPurchase.SetPurchased(true);
  RefreshSectionVisuals();
  return true;
}

void Stronghold::HealAndRespawnAllStructures() {
  for (const engine::Ref<IDamageable>& damageable : damageables) {
    if (!damageable) continue;
    // Has to precede the refresh below, because StrongholdStructure::Refresh skips a dead
    // structure. At level 5, a structure with disableAtLevel 5 is respawned here and then switched
    // off again.
    damageable->Respawn();
    damageable->Heal(damageable->MaxHealth(), false);
  }
  // Respawning activates a structure whatever the level; the level decides again.
  if (Stats) RefreshStructures(Stats->Level());
}

void Stronghold::OnWaveStarted(const WaveStartedEvent& data) {
  if (data.spawnedManually && respawnAndHealStructuresOnWaveStart) HealAndRespawnAllStructures();
}

// This event brings no data, unlike the wave start, so the manual flag is read from the wave
// manager's config; without a manager or a config nothing is healed.
void Stronghold::OnWaveEnded() {
  const WaveConfig* config = waveManager != nullptr ? waveManager->GetWaveConfig() : nullptr;
  if (config != nullptr && config->spawnWavesManually && respawnAndHealStructuresOnWaveEnd) {
    HealAndRespawnAllStructures();
  }
}

void Stronghold::Save(GameData& gameData) {
  REDOUBT_ASSERT(gameData.ActiveRunData, "Stronghold::Save: the save data has no active run");
  // The pointer is shared, not copied: later changes to the holder show in this record without
  // another save.
  gameData.ActiveRunData->StrongholdStats = Stats;
  auto data = std::make_shared<StrongholdData>();
  for (const engine::Ref<StrongholdSection>& section : sections) {
    if (!section) continue;
    // A section without an id is still written, under a default-constructed guid.
    const SerializableGuid id = section->PersistentId() != nullptr ? section->PersistentId()->Id() : SerializableGuid();
    data->StrongholdSections.emplace_back(id, section->IsPurchased());
  }
  gameData.ActiveRunData->strongholdData = std::move(data);
}

void Stronghold::Load(GameData& gameData) {
  REDOUBT_ASSERT(gameData.ActiveRunData, "Stronghold::Load: the save data has no active run");
  const ActiveRunData& run = *gameData.ActiveRunData;
  // After a Save the record may hold this very object, and then there is nothing to copy.
  // Otherwise the state goes into the existing holder, which keeps the level-up handler attached.
  if (run.StrongholdStats && Stats && run.StrongholdStats != Stats) Stats->CopyStateFrom(*run.StrongholdStats);
  if (run.strongholdData) {
    for (const engine::Ref<StrongholdSection>& section : sections) {
      // A section without an id matches no record.
      if (!section || section->PersistentId() == nullptr) continue;
      for (const StrongholdSectionSaveData& record : run.strongholdData->StrongholdSections) {
        // The loop runs on after a match, so with two records of one id the later decides. A
        // section with no record keeps the flag it had.
        if (record.id == section->PersistentId()->Id()) section->SetPurchased(record.isPurchased);
      }
    }
  }
  RefreshVisuals();
}

void Stronghold::PopulateStructureList() { PopulateFromHierarchy(*this, structures); }

void Stronghold::PopulateSectionVisualsList() { PopulateFromHierarchy(*this, sectionVisuals); }

void Stronghold::PopulateGatherableResourceList() { PopulateFromHierarchy(*this, gatherableResourceGroups); }

}  // namespace game
