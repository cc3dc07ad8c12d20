#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace game {

// Spins its object about an axis at a constant rate, after an optional random start angle.
class AutomaticRotation : public engine::Component {
 public:
  // Degrees per second.
  float speed = 100.0f;
  // Axis weights; normalised each frame (a near-zero vector does not rotate).
  engine::Vector3 rotationVector{0.0f, 0.0f, 0.0f};
  bool useLocalSpace = true;
  bool reverseDirection = false;
  // Degrees per axis of the random turn made when the component starts.
  engine::Vector3 initialRandomRotationRange{0.0f, 0.0f, 0.0f};

  template <class V>
  void Reflect(V& v) {
    v("speed", speed);
    v("rotationVector", rotationVector);
    v("useLocalSpace", useLocalSpace);
    v("reverseDirection", reverseDirection);
    v("initialRandomRotationRange", initialRandomRotationRange);
  }

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
