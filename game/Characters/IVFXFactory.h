#pragma once

#include "engine/math/MathTypes.h"

namespace engine {
class Template;
}  // namespace engine

namespace game {

class PoolableVFX;

// Pooled particle effects by template, position and rotation; the level scope registers the factory.
class IVFXFactory {
 public:
  virtual ~IVFXFactory() = default;
  // The effect on the instance's root, taken from its pool; null when the template's root has none.
  virtual PoolableVFX* Create(const engine::Template& vfxPrefab, const engine::Vector3& position,
                              const engine::Quaternion& rotation) = 0;
};

}  // namespace game
