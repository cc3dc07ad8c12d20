#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

// Physics layer masks are plain bit masks: bit i stands for layer i (0..31). Name lookups live with the
// project settings; this only does the bit arithmetic.
struct LayerMask {
  static constexpr std::uint32_t kNothing = 0u;
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
  static constexpr int kLayerCount = 32;

  static constexpr std::uint32_t Bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << static_cast<unsigned>(layer)) : 0u;
  }
  static constexpr std::uint32_t Of(std::initializer_list<int> layers) {
    std::uint32_t mask = 0u;
    for (int layer : layers) mask |= Bit(layer);
    return mask;
  }
  static constexpr bool Contains(std::uint32_t mask, int layer) { return (mask & Bit(layer)) != 0u; }
};

}  // namespace engine
