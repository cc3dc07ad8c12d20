#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"

namespace game {

// The ground marker of a ballistic shot: shown where the shot will land, scaled to the splash it makes, and
// destroyed when its projectile goes back to its pool.
class ImpactPrediction : public engine::Component {
 public:
  // Editor field: what SetScale scales (the marker's own transform when none is given).
  engine::Ref<engine::Transform> targetToScale;

  // targetToScale's local scale = its scale when the marker was made, times `scale`.
  void SetScale(float scale);
  void HandleDestruction();
  const engine::Vector3& CachedScale() const { return cachedScale; }

  template <class V>
  void Reflect(V& v) {
    v("targetToScale", targetToScale);
  }

 protected:
  void Awake() override;

 private:
  engine::Transform& Scaled() { return targetToScale ? *targetToScale : transform(); }

  engine::Vector3 cachedScale{1.0f, 1.0f, 1.0f};
};

}  // namespace game
