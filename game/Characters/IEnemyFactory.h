#pragma once

#include "engine/assets/Template.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Component;
}

namespace game {

class EnemyController;

// Pooled enemies by template and pose, started at their spawn location.
class IEnemyFactory {
 public:
  virtual ~IEnemyFactory() = default;
  // spawnLocation: the spawning SpawnLocation component, or null.
  virtual EnemyController* Create(const engine::Template& enemyPrefab, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, engine::Component* spawnLocation) = 0;
};

}  // namespace game
