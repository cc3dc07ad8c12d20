/*
 * Checks the scalar helpers in Mathf, mostly through tables of inputs and expected results that a
 * loop runs through one by one. Exact comparison is used where the result must be a given value,
 * and a float tolerance where rounding may enter. The SmoothDamp tests differ: they feed value and
 * velocity from one step into the next and check properties of the whole motion.
 */
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathfTest, ClampTestsLowerBoundFirst) {
  struct Case {
    float value, min, max, expected;
  };
  const Case cases[] = {
      {5, 0, 10, 5},
      {-1, 0, 10, 0},
      {11, 0, 10, 10},
      // min > max: below min gives min, anything else gives max.
      {5, 10, 0, 10},
      {-5, 10, 0, 10},
      {20, 10, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Clamp(c.value, c.min, c.max), c.expected) << c.value << " in [" << c.min << ", " << c.max << "]";
    // The table holds whole numbers only, so the casts lose nothing and the int overload must
    // agree with the float one.
    EXPECT_EQ(Mathf::Clamp(static_cast<int>(c.value), static_cast<int>(c.min), static_cast<int>(c.max)),
              static_cast<int>(c.expected));
  }
}

TEST(MathfTest, Approximately) {
  struct Case {
    float a, b;
    bool expected;
  };
  // Infinity minus itself is NaN, so a test on the difference alone would reject the last pair;
  // equal values have to pass first.
  const Case cases[] = {
      {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},     // relative near 1
      {0.0f, 5e-7f, true},        {0.0f, 2e-6f, false},        // absolute floor near 0
      {1e6f, 1e6f + 0.5f, true},  {1e6f, 1e6f + 2.0f, false},  // scales with magnitude
      {-1.0f, 1.0f, false},       {Mathf::Infinity, Mathf::Infinity, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << "symmetry " << c.b << " vs " << c.a;
  }
}

TEST(MathfTest, RoundToIntRoundsHalvesToEven) {
  struct Case {
    float value;
    int expected;
  };
  // 0.49999997 and 8388609 catch rounding done as floor(x + 0.5): in float the sums round up to 1
  // and 8388610, one too high in both cases.
  const Case cases[] = {{0.5f, 0},   {1.5f, 2},    {2.5f, 2},    {3.5f, 4},   {-0.5f, 0},       {-1.5f, -2},
                        {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}, {0.49999997f, 0}, {8388609.0f, 8388609}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
  }
}

TEST(MathfTest, FloatToIntConversionsSaturateAndMapNaNToZero) {
  struct Case {
    float value;
    int expected;
  };
  // Casting a float outside the int range is undefined behaviour in C++, so the limits must be
  // tested before the cast. 2^31 is already too large, while -2^31 is exactly INT_MIN.
  const Case cases[] = {
      {-2.9f, -2},
      {2.9f, 2},
      {3e9f, INT_MAX},
      {-3e9f, INT_MIN},
      {Mathf::Infinity, INT_MAX},
      {Mathf::NegativeInfinity, INT_MIN},
      {kNaN, 0},
      {2147483520.0f, 2147483520},  // largest float below 2^31
      {2147483648.0f, INT_MAX},
      {-2147483648.0f, INT_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::ToIntClamped(c.value), c.expected) << c.value;
  }
  EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
  // The true result, 2^31, does not fit in an int, so it saturates as well.
  EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
}

TEST(MathfTest, InterpolationAndWrapping) {
  EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
  // An empty range would divide by zero; the answer is defined as 0.
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
  EXPECT_EQ(Mathf::InverseLerp(0, 10, 2.5f), 0.25f);
  EXPECT_EQ(Mathf::InverseLerp(0, 10, 20), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
  EXPECT_EQ(Mathf::Repeat(7.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  // The pattern repeats every 4 units: 5 is 1 into the second round and still rising, while 3
  // above is on the way back down.
  EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180.0f);
  // The short way from 350 to 10 is +20, so halfway is 360; the result is not wrapped back to 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  const Case cases[] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 10, 10, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected) << c.current << " -> " << c.target;
  }
  // Through the 0/360 seam, the short way.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 20, 15), 365.0f);
  // The gap is 30 degrees, so a step of 40 reaches the target and returns it as given, 20 and not
  // 380. The partial step above stays unwrapped at 365.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 20, 40), 20.0f);
}

TEST(MathfTest, SmoothDampReachesTargetWithoutOvershoot) {
  struct Case {
    float start, target, smoothTime, maxSpeed, initialVelocity;
  };
  const Case cases[] = {{0, 10, 0.3f, Mathf::Infinity, 0},
                        {10, -4, 1.0f, Mathf::Infinity, 0},
                        {0, 10, 0.3f, 2.0f, 0},
                        {0, 10, 0.0f, Mathf::Infinity, 0},
                        {0, 1, 0.4f, Mathf::Infinity, 40}};  // arriving fast must not pass
  const float dt = 0.02f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target << " smoothTime " << c.smoothTime);
    // Multiplying by the direction lets the same two checks serve rising and falling motion.
    const float direction = c.target > c.start ? 1.0f : -1.0f;
    float value = c.start;
    float velocity = c.initialVelocity;
    for (int i = 0; i < 1000; ++i) {
      const float next = Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, dt);
      // ASSERT stops the test at the first bad step, so one fault does not report up to a thousand
      // times.
      ASSERT_GE((next - value) * direction, 0.0f) << "moved away at step " << i;
      ASSERT_LE((next - c.target) * direction, 0.0f) << "overshot at step " << i;
      if (c.initialVelocity == 0.0f) {
        // Only the row with a maxSpeed of 2 has a finite bound, 2 * 0.02 = 0.04 per step; the
        // small factor allows for rounding.
        ASSERT_LE(std::fabs(next - value), c.maxSpeed * dt * 1.0001f) << "faster than maxSpeed at step " << i;
      }
      value = next;
    }
    EXPECT_NEAR(value, c.target, 1e-3f);
  }
}

TEST(MathfTest, SmoothDampWithMaxSpeedApproachesThatSpeed) {
  float value = 0.0f;
  float velocity = 0.0f;
  float fastest = 0.0f;
  // 200 steps of 0.02 are 4 seconds, at most 16 of the 100 units at this speed, so the target
  // stays far off and the limit governs throughout.
  for (int i = 0; i < 200; ++i) {
    value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, 4.0f, 0.02f);
    fastest = Mathf::Max(fastest, velocity);
  }
  EXPECT_GT(fastest, 3.8f);
  EXPECT_LE(fastest, 4.0f);
}

TEST(MathfTest, SmoothDampWithZeroDeltaTimeStaysFinite) {
  float velocity = 1.0f;
  // Already at the target with no time passing, a velocity computed as distance over time would be
  // 0 / 0.
  EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
  EXPECT_TRUE(std::isfinite(velocity));
  velocity = 1.0f;
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 3.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 1.0f);
}

}  // namespace
}  // namespace engine
