#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace engine {

// Which pairs of the 32 layers collide; symmetric, and every pair collides unless set otherwise. Plain data:
// the physics world is wired to it through Apply.
class LayerCollisionMatrix {
 public:
  static constexpr int kLayerCount = 32;

  LayerCollisionMatrix() { rows_.fill(0xFFFFFFFFu); }

  // False for layers outside 0..31.
  bool Collides(int a, int b) const;
  void SetCollides(int a, int b, bool collide);
  // The layers `layer` collides with, as a bit mask.
  std::uint32_t CollisionMask(int layer) const;

  // Calls setPair(a, b, collides) once for every unordered pair a <= b.
  void Apply(const std::function<void(int a, int b, bool collides)>& setPair) const;

  bool operator==(const LayerCollisionMatrix&) const = default;

 private:
  static bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }

  std::array<std::uint32_t, kLayerCount> rows_;
};

}  // namespace engine
