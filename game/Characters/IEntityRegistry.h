#pragma once

#include <vector>

namespace game {

class EnemyController;
class EnemyTargetGrid;
class IEnemyZone;
class EntityController;
class PlayerController;

// What characters tell the level's entity registry about themselves, and what they read of each other there.
// The registry (EntityManager) sits above the characters, so they reach it through this contract; they see
// one another as entities, so no character depends on another's class.
class IEntityRegistry {
 public:
  virtual ~IEntityRegistry() = default;
  // The registry itself answers the PlayerController.
  virtual EntityController* GetPlayer() const = 0;
  // Null: the player died.
  virtual void SetPlayer(PlayerController* playerController) = 0;
  virtual void AddEnemyToList(EnemyController* enemyController) = 0;
  virtual void RemoveEnemyFromList(EnemyController* enemyController) = 0;
  virtual void AddPlayerUnitOrStructure(EntityController* controller) = 0;
  virtual void RemovePlayerUnitOrStructure(EntityController* controller) = 0;
  // The living enemies in spawn order.
  virtual std::vector<EntityController*> GetEnemyEntities() const = 0;
  // The enemy detector over the stronghold's grounds; null without a stronghold or detector.
  virtual const IEnemyZone* GetStrongholdEnemyDetector() const { return nullptr; }
  // The living enemies on a grid, kept in step with GetEnemies(); null when the registry keeps none.
  virtual EnemyTargetGrid* GetEnemyTargetGrid() { return nullptr; }
};

}  // namespace game
