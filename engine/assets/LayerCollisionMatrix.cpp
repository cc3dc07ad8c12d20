/*
 * Keeps one 32-bit row per layer, in which bit b of row a tells whether a and b collide.
 */
#include "engine/assets/LayerCollisionMatrix.h"

namespace engine {

bool LayerCollisionMatrix::Collides(int a, int b) const {
  if (!InRange(a) || !InRange(b)) return false;
  return (rows_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void LayerCollisionMatrix::SetCollides(int a, int b, bool collide) {
  if (!InRange(a) || !InRange(b)) return;
  // Both rows are written to keep the matrix symmetric: clearing the pair 2, 3 drops bit 3 of row
  // 2 and bit 2 of row 3.
  const auto set = [&](int row, int column) {
    auto& bits = rows_[static_cast<std::size_t>(row)];
    const std::uint32_t bit = 1u << column;
    bits = collide ? (bits | bit) : (bits & ~bit);
  };
  set(a, b);
  set(b, a);
}

std::uint32_t LayerCollisionMatrix::CollisionMask(int layer) const {
  return InRange(layer) ? rows_[static_cast<std::size_t>(layer)] : 0u;
}

void LayerCollisionMatrix::Apply(const std::function<void(int, int, bool)>& setPair) const {
  for (int a = 0; a < kLayerCount; ++a) {
    // Starting at b = a includes each layer's pair with itself.
    for (int b = a; b < kLayerCount; ++b) setPair(a, b, Collides(a, b));
  }
}

}  // namespace engine
