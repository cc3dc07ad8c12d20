/*
 * A plain colour value whose construction, blending and arithmetic can all run at compile time.
 * Operators work on each component separately, alpha included, and only Lerp limits its input, so
 * results can leave the nominal range.
 */
#pragma once

#include <algorithm>

#include <glm/vec4.hpp>

namespace engine {

// Linear RGBA colour, components nominally in [0, 1] (not clamped, so HDR values survive arithmetic).
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // Opaque by default, so a default-constructed Color equals black() and not clear().
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  // The warm yellow (255, 235, 4) rather than pure (1, 1, 0): what content authors expect "yellow" to look like.
  static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

  // t is clamped to [0, 1].
  static constexpr Color Lerp(const Color& from, const Color& to, float t) {
    // A t of 1.5 becomes 1 and gives `to`; a t of -0.5 becomes 0 and gives `from`.
    t = std::clamp(t, 0.0f, 1.0f);
    return LerpUnclamped(from, to, t);
  }
  static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
    // From 0.2 to 0.6, a t of 0.5 gives 0.4, while a t of 2 runs past the end to 1.0.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }

  constexpr glm::vec4 ToVector4() const { return {r, g, b, a}; }

  // Compares the floats exactly, so colours that differ only by rounding are unequal.
  constexpr bool operator==(const Color&) const = default;

  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // Alpha is subtracted too: white() minus black() has an alpha of 0.
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scaling also changes opacity: white() times 0.5 has an alpha of 0.5, unlike gray().
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  friend constexpr Color operator*(float s, const Color& c) { return c * s; }
};

}  // namespace engine
