/*
 * Takes an effect instance out of the pool manager and returns the PoolableVFX on it, so a caller
 * gets either a usable effect or null.
 */
#include "game/Characters/VFXFactory.h"

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "game/Utility/PoolManager.h"
#include "game/Utility/PoolableVFX.h"

namespace game {

VFXFactory::VFXFactory(engine::Resolver& resolver) : poolManager(resolver.Resolve<PoolManager>()) {}

PoolableVFX* VFXFactory::Create(const engine::Template& vfxPrefab, const engine::Vector3& position,
                                const engine::Quaternion& rotation) {
  engine::GameObject& instance = poolManager.Get(vfxPrefab, position, rotation);
  auto* vfx = instance.GetComponent<PoolableVFX>();
  if (vfx == nullptr) {
    engine::Log::Error("Effect template " + vfxPrefab.name() + " has no PoolableVFX");
    // Get has already handed the instance out, so returning null without this release would keep
    // it from its pool.
    poolManager.Release(instance);
  }
  return vfx;
}

}  // namespace game
