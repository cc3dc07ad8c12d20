#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

// The key's alpha is ignored: alpha comes from the alpha keys.
struct GradientColorKey {
  Color color;
  float time = 0.0f;

  bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;

  bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode { Blend, Fixed };

// Colour over t in [0, 1], with colour and alpha keyed separately. Blend interpolates between neighbouring keys
// and holds the end keys beyond them; Fixed takes the first key at or after t (the last key past the end).
// No colour keys means white, no alpha keys means opaque.
class Gradient {
 public:
  // Public because content loading fills them directly; Evaluate does not rely on them being sorted.
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  GradientMode mode = GradientMode::Blend;

  // t is clamped to [0, 1]; NaN counts as 0.
  Color Evaluate(float t) const;
  // Replaces the keys, sorted by time (stable).
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

  bool operator==(const Gradient&) const = default;
};

}  // namespace engine
