#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Seedable random numbers that give the same sequence on every platform and standard library: the generator
// (PCG32, seeded through SplitMix64) and every mapping to floats and ranges are our own integer arithmetic
// plus correctly rounded float operations. Each World owns one; there is no shared instance.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5EED);
  // Restarts the sequence: the same seed gives the same draws as a fresh Random(seed).
  void SetSeed(std::uint64_t seed);

  // Uniform in [0, 1], both ends included.
  float Value();
  // min + (max - min) * Value(), kept within [min, max] (either order of the bounds).
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when maxExclusive <= min. Unbiased over the whole int range.
  int Range(int min, int maxExclusive);
  // Uniform index in [0, count); 0 when count <= 0, so guard empty containers before indexing.
  int Index(int count);
  // Uniform in the unit disc / ball (length <= 1).
  glm::vec2 InsideUnitCircle();
  glm::vec3 InsideUnitSphere();
  // Uniform direction, length 1 up to rounding.
  glm::vec3 OnUnitSphere();
  // True with probability p: never for p <= 0, always for p >= 1. Always consumes one draw.
  bool Chance(float p);

 private:
  std::uint32_t Next();
  std::uint32_t Below(std::uint32_t bound);  // uniform in [0, bound), bound > 0

  std::uint64_t state = 0;
  std::uint64_t increment = 1;
};

}  // namespace engine
