#pragma once

#include <array>
#include <limits>

#include "engine/math/AnimationCurve.h"
#include "engine/physics/LayerMask.h"
#include "game/Characters/DamageProfile.h"

namespace engine {
class Collider;
}

namespace game {

// Full damage to the direct target, then splash around the hit position, weakened by distance along the
// falloff curve.
class AreaDamageProfile : public DamageProfile {
 public:
  static constexpr int kHitColliderBufferSize = 50;

  float radius = 3.0f;
  int maxTargets = std::numeric_limits<int>::max();
  engine::AnimationCurve falloff = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  engine::LayerMask targetLayers;

  float Radius() const { return radius; }
  // An effective radius of 0 or less splashes nothing: the falloff is measured against it.
  void ProcessDamage(IDamageable* target, EntityController* source, const engine::Vector3& hitPosition) override;

  template <class V>
  void Reflect(V& v) {
    DamageProfile::Reflect(v);
    v("radius", radius);
    v("maxTargets", maxTargets);
    v("falloff", falloff);
    v("targetLayers", targetLayers);
  }

 private:
  // Shared by every use of the asset; filled and read within one call.
  std::array<engine::Collider*, kHitColliderBufferSize> hitColliderBuffer{};
};

}  // namespace game
