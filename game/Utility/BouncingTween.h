#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace game {

// Bobs its object up and down on a sine wave of game time around the height it started at.
class BouncingTween : public engine::Component {
 public:
  float amplitude = 0.5f;
  // Cycles per second.
  float frequency = 1.0f;
  // Radians.
  float phaseOffset = 0.0f;
  // Keep the start x and z; off, other code may move the object horizontally.
  bool useRelativePosition = true;
  // Captured when the component starts.
  engine::Vector3 startPosition{0.0f, 0.0f, 0.0f};

  template <class V>
  void Reflect(V& v) {
    v("amplitude", amplitude);
    v("frequency", frequency);
    v("phaseOffset", phaseOffset);
    v("useRelativePosition", useRelativePosition);
  }

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
