#pragma once

#include "game/Characters/IVFXFactory.h"

namespace engine {
class Resolver;
}

namespace game {

class PoolManager;

// Takes particle effects from the level's pools; made by the level scope's container.
class VFXFactory : public IVFXFactory {
 public:
  explicit VFXFactory(engine::Resolver& resolver);
  explicit VFXFactory(PoolManager& poolManager) : poolManager(poolManager) {}

  // Null (with an error) when the template's root has no PoolableVFX; the instance goes back to its pool.
  PoolableVFX* Create(const engine::Template& vfxPrefab, const engine::Vector3& position,
                      const engine::Quaternion& rotation) override;

 private:
  PoolManager& poolManager;
};

}  // namespace game
