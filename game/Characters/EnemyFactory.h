#pragma once

#include "game/Characters/IEnemyFactory.h"

namespace engine {
class Resolver;
}

namespace game {

class PoolManager;

// Takes enemies from the level's pools; made by the level scope's container.
class EnemyFactory : public IEnemyFactory {
 public:
  explicit EnemyFactory(engine::Resolver& resolver);
  explicit EnemyFactory(PoolManager& poolManager) : poolManager(poolManager) {}

  // Null (with an error) when the template's root has no EnemyController.
  EnemyController* Create(const engine::Template& enemyPrefab, const engine::Vector3& position,
                          const engine::Quaternion& rotation, engine::Component* spawnLocation) override;

 private:
  PoolManager& poolManager;
};

}  // namespace game
