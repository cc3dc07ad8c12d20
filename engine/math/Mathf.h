#pragma once

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Smallest positive normal float: "effectively zero" that survives flush-to-zero. Approximately() uses its own
// relative tolerance, not this.
inline constexpr float Epsilon = std::numeric_limits<float>::min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

inline float Abs(float v) { return std::fabs(v); }
// |INT_MIN| is not representable; saturate instead of overflowing.
inline int Abs(int v) { return v == INT_MIN ? INT_MAX : (v < 0 ? -v : v); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Sqrt(float f) { return std::sqrt(f); }
inline float Exp(float f) { return std::exp(f); }
inline float Log(float f) { return std::log(f); }
inline float Sin(float f) { return std::sin(f); }
inline float Cos(float f) { return std::cos(f); }
inline float Tan(float f) { return std::tan(f); }
inline float Asin(float f) { return std::asin(f); }
inline float Acos(float f) { return std::acos(f); }
inline float Atan(float f) { return std::atan(f); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }

// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// The lower bound is tested first, so with min > max a value below min gives min and any other gives max.
inline float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
inline int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// Truncates toward zero after saturating to the int range; NaN gives 0. Never undefined behaviour.
inline int ToIntClamped(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

// Rounds halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline float Round(float f) {
  if (!std::isfinite(f)) return f;
  const double d = f;  // the fraction is exact in double
  const double lower = std::floor(d);
  const double fraction = d - lower;
  if (fraction < 0.5) return static_cast<float>(lower);
  if (fraction > 0.5) return static_cast<float>(lower + 1.0);
  return static_cast<float>(std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0);
}
inline int FloorToInt(float f) { return ToIntClamped(std::floor(f)); }
inline int CeilToInt(float f) { return ToIntClamped(std::ceil(f)); }
inline int RoundToInt(float f) { return ToIntClamped(Round(f)); }

inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

// Wraps t into [0, length). A non-positive length gives 0.
inline float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Bounces t between 0 and length.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}

// Shortest signed difference from current to target, in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
// Like Lerp, but takes the short way around 360 degrees.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Moves by at most maxDelta without passing target (a negative maxDelta moves away).
inline float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// Relative comparison with an absolute floor near zero.
inline bool Approximately(float a, float b) {
  if (a == b) return true;  // equal infinities
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), FLT_EPSILON * 8.0f);
}

// Hermite ease between from and to; t is clamped.
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// Critically damped spring towards target that never overshoots it. currentVelocity is the caller's state
// between calls; maxSpeed caps how far behind the target the spring may pull (pass Infinity for no cap).
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = Max(0.0f, maxSpeed) * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    // Reached or passed the target: stop there. Velocity is zero by definition (and no 0/0 when deltaTime is 0).
    output = originalTarget;
    currentVelocity = 0.0f;
  }
  return output;
}

}  // namespace engine::Mathf
