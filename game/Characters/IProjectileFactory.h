#pragma once

#include "engine/math/MathTypes.h"

namespace engine {
class Template;
}  // namespace engine

namespace game {

class Projectile;

// Pooled projectiles by template, position and rotation; the level scope registers the factory.
class IProjectileFactory {
 public:
  virtual ~IProjectileFactory() = default;
  // The projectile on the instance's root, taken from its pool; null when the template's root has none.
  virtual Projectile* Create(const engine::Template& projectilePrefab, const engine::Vector3& position,
                             const engine::Quaternion& rotation) = 0;
};

}  // namespace game
