/*
 * Keeps the level's registry of enemies, player units, buildings, player and stronghold, and
 * drives their two-phase start. The lists hold references that read empty once their object is
 * gone, and the getters return fresh vectors of the live ones. InitializeAllBuildings rebuilds the
 * unit and building lists from the world and runs the first phase;
 * RefreshAllBuildingsAfterDataLoad runs the second over those lists once saved data is in. The
 * stronghold comes last in both.
 */
#include "game/Gameplay/EntityManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/Characters/PlayerOwnedUnitController.h"

namespace game {

namespace {

// Copies the live entries into a new vector, so a caller can loop over the result while the list
// itself changes. Dead entries are skipped but not erased: a list of 3 with one destroyed gives 2
// pointers and still holds 3 entries.
template <class T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& list) {
  std::vector<T*> out;
  out.reserve(list.size());
  for (const auto& entry : list) {
    if (entry) out.push_back(entry.Get());
  }
  return out;
}

// Ignores null and entries already present, so a building registered by the world scan and again
// by its own Awake is listed once.
template <class T>
void AddOnce(std::vector<engine::Ref<T>>& list, T* entry) {
  if (entry == nullptr) return;
  const auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<T>& e) { return e.Get() == entry; });
  if (it == list.end()) list.emplace_back(entry);
}

// Erasing one match is enough, because AddOnce keeps entries unique. An entry that is not listed
// changes nothing.
template <class T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, T* entry) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<T>& e) { return e.Get() == entry; });
  if (it != list.end()) list.erase(it);
}

}  // namespace

std::vector<EnemyController*> EntityManager::GetEnemies() const { return Live(enemies); }

std::vector<EntityController*> EntityManager::GetEnemyEntities() const {
  const std::vector<EnemyController*> live = GetEnemies();
  // Built from iterators because a vector of derived pointers does not convert to a vector of base
  // pointers, though each element does.
  return {live.begin(), live.end()};
}

std::vector<EntityController*> EntityManager::GetPlayerStructures() const { return Live(playerUnitsAndStructures); }

// Null stands for the player's death and anything else for a spawn. The field is set before the
// event, so handlers already read the new player.
void EntityManager::SetPlayer(PlayerController* playerController) {
  player = playerController;
  if (playerController == nullptr) {
    onPlayerDied.Invoke();
  } else {
    onPlayerSpawned.Invoke();
  }
}

void EntityManager::AddEnemyToList(EnemyController* enemyController) {
  enemies.emplace_back(enemyController);
  enemyTargetGrid.Add(enemyController);
  // Raised after both the list and the target grid hold the enemy, so a listener can find it in
  // either.
  onEnemySpawned.Invoke();
}

void EntityManager::RemoveEnemyFromList(EnemyController* enemyController) {
  const auto it = std::find_if(enemies.begin(), enemies.end(),
                               [&](const engine::Ref<EnemyController>& e) { return e.Get() == enemyController; });
  // List and grid change together: an enemy that is not listed is not taken from the grid either.
  if (it != enemies.end()) {
    enemies.erase(it);
    enemyTargetGrid.Remove(enemyController);
  }
  onEnemyDied.Invoke();
}

void EntityManager::AddPlayerUnitOrStructure(EntityController* controller) {
  AddOnce(playerUnitsAndStructures, controller);
}

void EntityManager::RemovePlayerUnitOrStructure(EntityController* controller) {
  RemoveFirst(playerUnitsAndStructures, controller);
}

std::vector<IGatheringBuilding*> EntityManager::GetGatheringBuildings() const { return Live(GatheringBuildings); }

std::vector<IResourceGenerationBuilding*> EntityManager::GetResourceGenerationBuildings() const {
  return Live(resourceGenerationBuildings);
}

void EntityManager::AddGatheringBuilding(IGatheringBuilding* building) { AddOnce(GatheringBuildings, building); }

void EntityManager::RemoveGatheringBuilding(IGatheringBuilding* building) { RemoveFirst(GatheringBuildings, building); }

void EntityManager::AddResourceGenerationBuilding(IResourceGenerationBuilding* building) {
  AddOnce(resourceGenerationBuildings, building);
}

void EntityManager::RemoveResourceGenerationBuilding(IResourceGenerationBuilding* building) {
  RemoveFirst(resourceGenerationBuildings, building);
}

void EntityManager::FindAndRegisterAllEntities() {
  // Starting from empty lists drops dead entries and leaves just what the scan finds. Enemies,
  // player and stronghold are registered by other calls and are not touched.
  playerUnitsAndStructures.clear();
  GatheringBuildings.clear();
  resourceGenerationBuildings.clear();
  for (auto* unit : world().FindObjectsByType<PlayerOwnedUnitController>(true)) AddPlayerUnitOrStructure(unit);
  for (auto* building : world().FindObjectsByType<IGatheringBuilding>(true)) AddGatheringBuilding(building);
  for (auto* building : world().FindObjectsByType<IResourceGenerationBuilding>(true)) {
    AddResourceGenerationBuilding(building);
  }
}

void EntityManager::InitializeAllBuildings() {
  FindAndRegisterAllEntities();
  // Snapshots: a unit that deactivates itself in its start stays registered.
  for (EntityController* unit : GetPlayerStructures()) unit->Initialize();
  for (IGatheringBuilding* building : GetGatheringBuildings()) building->Initialize();
  for (IResourceGenerationBuilding* building : GetResourceGenerationBuildings()) building->Initialize();
  // A level without a stronghold passes this phase silently; the refresh phase reports it.
  if (stronghold) stronghold->Initialize();
}

// Works on the lists as they stand, without a new scan, so InitializeAllBuildings has to run
// first. Each loop walks a snapshot, which stays valid when a building hides itself during its
// refresh.
void EntityManager::RefreshAllBuildingsAfterDataLoad() {
  for (EntityController* unit : GetPlayerStructures()) unit->RefreshAfterDataLoad();
  for (IGatheringBuilding* building : GetGatheringBuildings()) building->RefreshAfterDataLoad();
  for (IResourceGenerationBuilding* building : GetResourceGenerationBuildings()) building->RefreshAfterDataLoad();
  // Checked after the loops, so the other entities are refreshed even when the stronghold is
  // missing.
  if (!stronghold) {
    engine::Log::Error("The level " + gameObject().scene().name() +
                       " has no stronghold: its buildings cannot be refreshed after loading");
    return;
  }
  stronghold->RefreshAfterDataLoad();
}

void EntityManager::SetStronghold(ITwoPhaseInitializable* value, MultiZoneEnemyDetector* enemyDetector) {
  stronghold = value;
  strongholdEnemyDetector = enemyDetector;
}

const IEnemyZone* EntityManager::GetStrongholdEnemyDetector() const {
  // Tied to the stronghold's lifetime: once it is gone the result is null, even if the detector
  // still exists. A destroyed detector gives null as well.
  return stronghold ? strongholdEnemyDetector.Get() : nullptr;
}

}  // namespace game
