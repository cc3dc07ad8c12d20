/*
 * Turns a pooled instance into a started enemy, or hands back null and returns the instance to its
 * pool.
 */
#include "game/Characters/EnemyFactory.h"

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/Characters/EnemyController.h"
#include "game/Utility/PoolManager.h"

namespace game {

EnemyFactory::EnemyFactory(engine::Resolver& resolver) : poolManager(resolver.Resolve<PoolManager>()) {}

EnemyController* EnemyFactory::Create(const engine::Template& enemyPrefab, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, engine::Component* spawnLocation) {
  engine::GameObject& instance = poolManager.Get(enemyPrefab, position, rotation);
  auto* enemy = instance.GetComponent<EnemyController>();
  if (enemy == nullptr) {
    engine::Log::Error("Enemy template " + enemyPrefab.name() + " has no EnemyController");
    poolManager.Release(instance);
    return nullptr;
  }
  enemy->Initialize(spawnLocation);
  // Warp puts the agent itself at the spawn point instead of walking it there. It follows
  // Initialize, where EnemyMovementController configures the agent and switches it on.
  if (auto* agent = instance.GetComponent<engine::NavMeshAgent>()) agent->Warp(position);
  return enemy;
}

}  // namespace game
