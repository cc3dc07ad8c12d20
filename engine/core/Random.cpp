#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

// A fused multiply-add rounds once where separate operations round twice; targets that have it would
// otherwise draw different floats from the same seed.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr float unitScale = 1.0f / 16777216.0f;  // 2^-24: the 24 bits a float mantissa holds

}  // namespace

Random::Random(std::uint64_t seed) { SetSeed(seed); }

void Random::SetSeed(std::uint64_t seed) {
  // SplitMix spreads nearby seeds (0, 1, 2, ...) into unrelated PCG states and streams.
  std::uint64_t mix = seed;
  const std::uint64_t initState = SplitMix64(mix);
  const std::uint64_t initStream = SplitMix64(mix);
  state = 0;
  increment = (initStream << 1u) | 1u;
  Next();
  state += initState;
  Next();
}

std::uint32_t Random::Next() {
  // PCG32 XSH-RR.
  const std::uint64_t old = state;
  state = old * 6364136223846793005ull + increment;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

std::uint32_t Random::Below(std::uint32_t bound) {
  // Rejection of the short top slice removes modulo bias.
  const std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const std::uint32_t r = Next();
    if (r >= threshold) return r % bound;
  }
}

float Random::Value() {
  // 24 random bits over 2^24 - 1: exact in a float, and the division is correctly rounded, so 1 is reachable.
  return static_cast<float>(Next() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float max) {
  const float r = min + (max - min) * Value();
  return std::clamp(r, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

int Random::Index(int count) { return count <= 0 ? 0 : Range(0, count); }

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  for (;;) {
    const glm::vec3 p = InsideUnitSphere();
    const float lengthSq = p.x * p.x + p.y * p.y + p.z * p.z;
    // Tiny vectors lose their direction to rounding when scaled up.
    if (lengthSq > 1e-8f) return p / std::sqrt(lengthSq);
  }
}

bool Random::Chance(float p) {
  // Half-open [0, 1) draw so that p = 1 always succeeds and p = 0 never does.
  return static_cast<float>(Next() >> 8u) * unitScale < p;
}

}  // namespace engine
