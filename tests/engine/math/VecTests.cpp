/*
 * Checks the Vec helpers against results worked out by hand, using Vector2 overloads beside the
 * Vector3 ones in several tests. The tests share no fixture or state, so they can run in any
 * order. Most vector results are compared through VecNear, which absorbs rounding, while EXPECT_EQ
 * is used where MoveTowards must land exactly on its target. Tables of cases cover the inputs that
 * break simple formulas: zero vectors, tiny and huge lengths, opposite directions and very small
 * angles.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Vec.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testutil::VecNear;

// The limit applies to the squared distance: an offset of 0.9e-5 squares to 0.81e-10 and counts as
// equal, while 1.1e-5 squares to 1.21e-10 and does not. The 10% margins are wider than the
// rounding that adding the offset to 1.0 or 2.0 causes in a float.
TEST(VecTest, EqualsUsesSquaredDistanceBelow1em10) {
  const Vector3 a{1.0f, 2.0f, 3.0f};
  EXPECT_TRUE(Vec::Equals(a, a + Vector3(0.9e-5f, 0.0f, 0.0f)));
  EXPECT_FALSE(Vec::Equals(a, a + Vector3(1.1e-5f, 0.0f, 0.0f)));
  EXPECT_TRUE(Vec::Equals(Vector2(1.0f, 2.0f), Vector2(1.0f, 2.0f + 0.9e-5f)));
  EXPECT_FALSE(Vec::Equals(Vector2(1.0f, 2.0f), Vector2(1.0f, 2.0f + 1.1e-5f)));
}

TEST(VecTest, NormalizedIsZeroAtOrBelowLength1em5) {
  struct Case {
    float length;
    bool unit;
  };
  // Squaring 1e20 or 3e38 overflows a float, and squaring 1e-20 leaves the normal range, so a
  // length taken from a plain sum of squares would fail the large cases.
  const Case cases[] = {{0.0f, false}, {1e-20f, false}, {0.9e-5f, false}, {2e-5f, true},
                        {1.0f, true},  {1e20f, true},   {3e38f, true}};
  const Vector3 direction = Vec::Normalized(Vector3(1.0f, -2.0f, 2.0f));
  for (const Case& c : cases) {
    const Vector3 v = direction * c.length;
    const Vector3 expected = c.unit ? direction : Vec::zero;
    EXPECT_TRUE(VecNear(Vec::Normalized(v), expected)) << "length " << c.length;
    // Dropping z leaves sqrt(5)/3, about 0.745, of the length. The 2e-5 case still has 1.49e-5 in
    // 2D and stays above the cutoff; a 3D length of 1.1e-5 would fall below it here.
    EXPECT_TRUE(VecNear(Vector3(Vec::Normalized(Vector2(v)), 0.0f),
                        c.unit ? Vector3(Vec::Normalized(Vector2(direction)), 0.0f) : Vec::zero))
        << "2D length " << c.length;
  }
}

TEST(VecTest, MoveTowardsStepsWithoutOvershoot) {
  const Vector3 target{3.0f, 0.0f, 4.0f};
  Vector3 current = Vec::zero;
  // The target is 5 away, so a step of 2 covers two fifths of (3, 0, 4), giving (1.2, 0, 1.6).
  // After the second step 1 remains, and the third must stop on the target instead of using its
  // full 2.
  current = Vec::MoveTowards(current, target, 2.0f);
  EXPECT_TRUE(VecNear(current, {1.2f, 0.0f, 1.6f}));
  current = Vec::MoveTowards(current, target, 2.0f);
  current = Vec::MoveTowards(current, target, 2.0f);
  EXPECT_EQ(current, target);
  // Start and target coincide, so there is no direction to step along and the result must still be
  // the target.
  EXPECT_EQ(Vec::MoveTowards(target, target, 1.0f), target);
  EXPECT_EQ(Vec::MoveTowards(Vector2(0.0f), Vector2(0.0f, 1.0f), 5.0f), Vector2(0.0f, 1.0f));
}

TEST(VecTest, SmoothDampReachesTargetWithoutOvershootAndRespectsMaxSpeed) {
  struct Case {
    Vector3 start, target;
    float maxSpeed;
    Vector3 initialVelocity;
  };
  const Case cases[] = {
      {Vec::zero, {10.0f, 0.0f, -5.0f}, Mathf::Infinity, Vec::zero},
      {Vec::zero, {10.0f, 0.0f, -5.0f}, 3.0f, Vec::zero},
      {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 3.0f, Vec::zero},
      {Vec::zero, {1.0f, 0.0f, 0.0f}, Mathf::Infinity, {40.0f, 0.0f, 0.0f}},  // arriving fast must not pass
  };
  const float dt = 0.02f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "maxSpeed " << c.maxSpeed);
    // For the case that starts on its target this is the zero vector, so the overshoot check below
    // reads 0 there.
    const Vector3 toTarget = Vec::Normalized(c.target - c.start);
    Vector3 position = c.start;
    Vector3 velocity = c.initialVelocity;
    // 1500 steps of 0.02 make 30 seconds, ample even for the capped case, which needs at least 3.7
    // seconds to cover 11.18 units at speed 3.
    for (int i = 0; i < 1500; ++i) {
      const Vector3 next = Vec::SmoothDamp(position, c.target, velocity, 0.4f, c.maxSpeed, dt);
      // With a cap of 3 a step may cover 0.06, plus a sliver for rounding. With an infinite cap
      // the bound is infinite too and cannot fail.
      if (c.initialVelocity == Vec::zero) {
        ASSERT_LE(Vec::Distance(next, position), c.maxSpeed * dt * 1.0001f) << "step " << i;
      }
      // The dot product is the signed distance past the target along the approach: negative before
      // it, positive beyond it.
      ASSERT_LE(Vec::Dot(next - c.target, toTarget), 1e-6f) << "overshot at step " << i;
      position = next;
    }
    EXPECT_TRUE(VecNear(position, c.target, 1e-3f));
  }
  Vector2 velocity2{0.0f};
  Vector2 p2 = Vec::SmoothDamp(Vector2(0.0f), Vector2(1.0f, 0.0f), velocity2, 0.1f, Mathf::Infinity, 0.02f);
  EXPECT_GT(p2.x, 0.0f);
  EXPECT_LT(p2.x, 1.0f);
}

TEST(VecTest, Angles) {
  struct Case {
    Vector3 from, to;
    float expected;
  };
  // The last case is a thousandth of a degree. Its cosine rounds to 1 in a float, so an angle
  // taken from the dot product alone would come out as 0 and miss the 1e-5 tolerance.
  const Case cases[] = {
      {Vec::right, Vec::up, 90.0f},
      {Vec::right, Vec::left, 180.0f},
      {Vec::right, Vec::right * 3.0f, 0.0f},
      {Vec::zero, Vec::up, 0.0f},
      {Vec::right, {1.0f, 1.0f, 0.0f}, 45.0f},
      {Vec::forward, {0.0f, std::sin(1e-3f * Mathf::Deg2Rad), std::cos(1e-3f * Mathf::Deg2Rad)}, 1e-3f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vec::Angle(c.from, c.to), c.expected, 1e-5f);
    // The 2D overload must agree with the 3D one on the same vectors flattened to z = 0.
    // Flattening forward gives a zero vector, so that case also covers zero input in 2D.
    EXPECT_NEAR(Vec::Angle(Vector2(c.from.x, c.from.y), Vector2(c.to.x, c.to.y)),
                Vec::Angle(Vector3(c.from.x, c.from.y, 0.0f), Vector3(c.to.x, c.to.y, 0.0f)), 1e-5f);
  }
  // Turning forward to right is a positive turn about up.
  EXPECT_FLOAT_EQ(Vec::SignedAngle(Vec::forward, Vec::right, Vec::up), 90.0f);
  EXPECT_FLOAT_EQ(Vec::SignedAngle(Vec::forward, Vec::left, Vec::up), -90.0f);
  EXPECT_FLOAT_EQ(Vec::SignedAngle(Vector2(1.0f, 0.0f), Vector2(0.0f, 1.0f)), 90.0f);
}

TEST(VecTest, SlerpInterpolatesDirectionAndLength) {
  const Vector3 half = Vec::Slerp(Vec::right * 2.0f, Vec::forward, 0.5f);
  // Length and direction are blended separately: halfway between lengths 2 and 1 is 1.5, along the
  // 45 degree diagonal.
  EXPECT_TRUE(VecNear(half, Vec::Normalized({1.0f, 0.0f, 1.0f}) * 1.5f));
  EXPECT_TRUE(VecNear(Vec::Slerp(Vec::right, Vec::forward, 2.0f), Vec::forward));  // clamped
  // Opposite vectors have no single plane to turn in, so only the blended length, (1 + 3) / 2 = 2,
  // and a right angle to the start are required.
  const Vector3 opposite = Vec::Slerp(Vec::right, Vec::left * 3.0f, 0.5f);
  EXPECT_NEAR(Vec::Magnitude(opposite), 2.0f, 1e-5f);
  EXPECT_NEAR(Vec::Dot(opposite, Vec::right), 0.0f, 1e-5f);
  // A zero vector has no direction to turn from; the expected result is the plain linear blend.
  EXPECT_TRUE(VecNear(Vec::Slerp(Vec::zero, Vec::up, 0.5f), Vec::up * 0.5f));
}

TEST(VecTest, RotateTowardsTurnsByAtMostTheGivenDegrees) {
  // The vectors are 90 degrees apart, so the turn is cut to 30, and the length grows from 1
  // towards 2 by at most 0.5.
  const Vector3 turned = Vec::RotateTowards(Vec::forward, Vec::right * 2.0f, 30.0f, 0.5f);
  EXPECT_NEAR(Vec::Angle(Vec::forward, turned), 30.0f, 1e-4f);
  EXPECT_NEAR(Vec::Magnitude(turned), 1.5f, 1e-5f);
  EXPECT_TRUE(VecNear(Vec::RotateTowards(Vec::forward, Vec::right, 120.0f, 1.0f), Vec::right));
}

TEST(VecTest, ProjectionsAndClamp) {
  // The length of the axis must not matter: projecting on up * 5 gives the same result as
  // projecting on up.
  EXPECT_TRUE(VecNear(Vec::Project({2.0f, 3.0f, 4.0f}, Vec::up * 5.0f), {0.0f, 3.0f, 0.0f}));
  EXPECT_TRUE(VecNear(Vec::Project({2.0f, 3.0f, 4.0f}, Vec::zero), Vec::zero));
  EXPECT_TRUE(VecNear(Vec::ProjectOnPlane({2.0f, 3.0f, 4.0f}, Vec::up), {2.0f, 0.0f, 4.0f}));
  EXPECT_TRUE(VecNear(Vec::Reflect({1.0f, -1.0f, 0.0f}, Vec::up), {1.0f, 1.0f, 0.0f}));
  // The input has length 5, so a limit of 2.5 halves it. A limit of 10 leaves it alone, and a
  // negative limit yields zero.
  EXPECT_TRUE(VecNear(Vec::ClampMagnitude({3.0f, 0.0f, 4.0f}, 2.5f), {1.5f, 0.0f, 2.0f}));
  EXPECT_TRUE(VecNear(Vec::ClampMagnitude({3.0f, 0.0f, 4.0f}, 10.0f), {3.0f, 0.0f, 4.0f}));
  EXPECT_TRUE(VecNear(Vec::ClampMagnitude({3.0f, 0.0f, 4.0f}, -1.0f), Vec::zero));
}

}  // namespace
}  // namespace engine
