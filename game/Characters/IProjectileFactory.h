#pragma once

#include "engine/math/MathTypes.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace game {

// Pooled projectiles by template, position and rotation; the level scope registers the factory.
class IProjectileFactory {
 public:
  virtual ~IProjectileFactory() = default;
  // The projectile's root object, taken from its pool.
  virtual engine::GameObject* Create(const engine::Template& projectilePrefab, const engine::Vector3& position,
                                     const engine::Quaternion& rotation) = 0;
};

}  // namespace game
