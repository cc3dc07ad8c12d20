#pragma once

#include "game/Characters/IProjectileFactory.h"

namespace engine {
class Resolver;
}

namespace game {

class PoolManager;

// Takes projectiles from the level's pools; made by the level scope's container.
class ProjectileFactory : public IProjectileFactory {
 public:
  explicit ProjectileFactory(engine::Resolver& resolver);
  explicit ProjectileFactory(PoolManager& poolManager) { Construct(poolManager); }

  void Construct(PoolManager& manager) { poolManager = &manager; }
  // Null (with an error) when the template's root has no Projectile; the instance goes back to its pool.
  Projectile* Create(const engine::Template& projectilePrefab, const engine::Vector3& position,
                     const engine::Quaternion& rotation) override;
  void Dispose() {}

 private:
  PoolManager* poolManager = nullptr;
};

}  // namespace game
