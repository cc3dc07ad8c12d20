/*
 * Samples AnimationCurve at chosen times and compares the results with values worked out by hand.
 * Curves come from the factory functions, from explicit keyframes or from direct writes to the
 * keys, and nearly all checks go through Evaluate. Together the tests fix the shape between keys,
 * the held values outside them, and the results for empty, single-key, unsorted and duplicate
 * input.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

struct Sample {
  float time, expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
  for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.expected, 1e-5f) << "at t = " << s.time;
}

TEST(AnimationCurveTest, LinearIsAStraightLineAndHoldsItsEnds) {
  const AnimationCurve curve = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
  ExpectSamples(curve, {{1.0f, 2.0f},
                        {1.5f, 3.0f},
                        {2.0f, 4.0f},
                        {2.75f, 5.5f},
                        {3.0f, 6.0f},
                        {0.0f, 2.0f},
                        {-100.0f, 2.0f},
                        {4.0f, 6.0f},
                        {1e9f, 6.0f}});
}

TEST(AnimationCurveTest, EaseInOutIsFlatAtBothEnds) {
  const AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 10.0f);
  // At t = 0.5 a quarter of the interval has passed: 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, times the
  // rise of 10 gives 1.5625.
  ExpectSamples(curve, {{0.0f, 0.0f}, {0.5f, 1.5625f}, {1.0f, 5.0f}, {1.5f, 8.4375f}, {2.0f, 10.0f}, {3.0f, 10.0f}});
  // Zero slope at the keys: a small step away barely moves.
  EXPECT_LT(curve.Evaluate(0.01f), 0.001f);
}

TEST(AnimationCurveTest, TangentsAreScaledByTheKeyInterval) {
  // Slope 2 leaving the first key over a 2-second segment: h10(0.5) * 2 * 2 = 0.5 at the middle.
  const AnimationCurve curve{Keyframe{0.0f, 0.0f, 0.0f, 2.0f}, Keyframe{2.0f, 0.0f, 0.0f, 0.0f}};
  EXPECT_NEAR(curve.Evaluate(1.0f), 0.5f, 1e-6f);
}

TEST(AnimationCurveTest, EmptySingleAndConstantCurves) {
  ExpectSamples(AnimationCurve{}, {{-1.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 0.0f}});
  ExpectSamples(AnimationCurve{Keyframe{2.0f, 7.0f}}, {{0.0f, 7.0f}, {2.0f, 7.0f}, {9.0f, 7.0f}});
  ExpectSamples(AnimationCurve::Constant(0.0f, 1.0f, 3.0f), {{-1.0f, 3.0f}, {0.4f, 3.0f}, {2.0f, 3.0f}});
  EXPECT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 5.0f).length(), 1u);  // no division by a zero interval
  EXPECT_EQ(AnimationCurve{}.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AnimationCurveTest, UnsortedKeysFromContentEvaluateInTimeOrder) {
  AnimationCurve curve;
  // Writes the field directly and so bypasses AddKey's ordering. The slopes of 10 match the line
  // through the keys, so between them the value must be 10 * t.
  curve.keys = {{2.0f, 20.0f, 10.0f, 10.0f}, {0.0f, 0.0f, 10.0f, 10.0f}, {1.0f, 10.0f, 10.0f, 10.0f}};
  ExpectSamples(curve, {{-1.0f, 0.0f}, {0.5f, 5.0f}, {1.5f, 15.0f}, {3.0f, 20.0f}});
}

TEST(AnimationCurveTest, AddKeyKeepsOrderAndRefusesDuplicateTimes) {
  AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f);
  EXPECT_EQ(curve.AddKey(1.0f, 5.0f), 1);
  EXPECT_EQ(curve.AddKey(-1.0f, 0.0f), 0);
  EXPECT_EQ(curve.AddKey(1.0f, 9.0f), -1);
  ASSERT_EQ(curve.length(), 4u);
  // The keys now lie at -1, 0, 1 and 2. Index 2 still holds 5, which shows that the refused key
  // did not overwrite it.
  EXPECT_EQ(curve.keys[2].value, 5.0f);
  EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheValue) {
  constexpr float kStep = std::numeric_limits<float>::infinity();
  const AnimationCurve curve{Keyframe{0.0f, 1.0f, 0.0f, kStep}, Keyframe{1.0f, 4.0f, 0.0f, 0.0f}};
  // Feeding an infinite slope into the cubic would give infinity or NaN, so the segment has to
  // stay at 1 until the next key takes over at t = 1.
  ExpectSamples(curve, {{0.0f, 1.0f}, {0.99f, 1.0f}, {1.0f, 4.0f}});
}

}  // namespace
}  // namespace engine
