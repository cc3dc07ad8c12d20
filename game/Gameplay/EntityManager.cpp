#include "game/Gameplay/EntityManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/Characters/PlayerOwnedUnitController.h"
#include "game/Gameplay/MultiZoneEnemyDetector.h"

namespace game {

namespace {

template <class T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& list) {
  std::vector<T*> out;
  out.reserve(list.size());
  for (const auto& entry : list) {
    if (entry) out.push_back(entry.Get());
  }
  return out;
}

}  // namespace

std::vector<EnemyController*> EntityManager::GetEnemies() const { return Live(enemies); }

std::vector<EntityController*> EntityManager::GetPlayerStructures() const { return Live(playerUnitsAndStructures); }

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
  onEnemySpawned.Invoke();
}

void EntityManager::RemoveEnemyFromList(EnemyController* enemyController) {
  const auto it = std::find_if(enemies.begin(), enemies.end(),
                               [&](const engine::Ref<EnemyController>& e) { return e.Get() == enemyController; });
  if (it != enemies.end()) enemies.erase(it);
  onEnemyDied.Invoke();
}

void EntityManager::AddPlayerUnitOrStructure(EntityController* controller) {
  const auto it = std::find_if(playerUnitsAndStructures.begin(), playerUnitsAndStructures.end(),
                               [&](const engine::Ref<EntityController>& e) { return e.Get() == controller; });
  if (it == playerUnitsAndStructures.end()) playerUnitsAndStructures.emplace_back(controller);
}

void EntityManager::RemovePlayerUnitOrStructure(EntityController* controller) {
  const auto it = std::find_if(playerUnitsAndStructures.begin(), playerUnitsAndStructures.end(),
                               [&](const engine::Ref<EntityController>& e) { return e.Get() == controller; });
  if (it != playerUnitsAndStructures.end()) playerUnitsAndStructures.erase(it);
}

void EntityManager::FindAndRegisterAllEntities() {
  playerUnitsAndStructures.clear();
  for (auto* unit : world().FindObjectsByType<PlayerOwnedUnitController>(true)) AddPlayerUnitOrStructure(unit);
}

void EntityManager::InitializeAllBuildings() {
  FindAndRegisterAllEntities();
  // A snapshot: a unit that deactivates itself in its start stays registered.
  for (EntityController* unit : GetPlayerStructures()) unit->Initialize();
  if (stronghold) stronghold->Initialize();
}

void EntityManager::RefreshAllBuildingsAfterDataLoad() {
  for (EntityController* unit : GetPlayerStructures()) unit->RefreshAfterDataLoad();
  if (!stronghold) {
    engine::Log::Error("The level " + gameObject().scene().name() +
                       " has no stronghold: its buildings cannot be refreshed after loading");
    return;
  }
  stronghold->RefreshAfterDataLoad();
}

const IEnemyZone* EntityManager::GetStrongholdEnemyDetector() const {
  auto* component = dynamic_cast<engine::Component*>(stronghold.Get());
  return component != nullptr ? component->GetComponentInChildren<MultiZoneEnemyDetector>(true) : nullptr;
}

}  // namespace game
