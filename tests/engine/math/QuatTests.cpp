/*
 * Checks the Quat functions against known rotations, with angles in degrees. Most tests build a
 * quaternion and either compare it with an equivalent one through SameRotation or apply it to axis
 * vectors and compare those through VecNear. Comparing rotations rather than components matters
 * because q and -q are the same rotation. Degenerate input, such as zero vectors, parallel
 * directions and gimbal lock, runs through the whole set and must give finite, defined results.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testutil::IsFinite;
using testutil::SameRotation;
using testutil::VecNear;

::testing::AssertionResult AnglesNear(const Vector3& actual, const Vector3& expected) {
  for (int i = 0; i < 3; ++i) {
    // Angles must lie in [0, 360), but the difference is taken around the circle, so 359.999 still
    // matches an expected 0. NaN fails the range test.
    if (!(actual[i] >= 0.0f && actual[i] < 360.0f) || Mathf::Abs(Mathf::DeltaAngle(actual[i], expected[i])) > 2e-3f) {
      return ::testing::AssertionFailure()
             << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs expected (" << expected.x << ", "
             << expected.y << ", " << expected.z << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(QuatTest, EulerRoundTrips) {
  struct Case {
    Vector3 input, expected;
  };
  // Inputs outside the range come back wrapped: -715 + 720 = 5. In gimbal lock, (90, 30, 20) gives
  // yaw 30 - 20 = 10 and (-90, 30, 20) gives 30 + 20 = 50, both with roll 0.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-30, 400, 10}, {330, 40, 10}},
      {{45, -45, -715}, {45, 315, 5}},
      {{360, 720, -360}, {0, 0, 0}},
      {{0, 0, 359.5f}, {0, 0, 359.5f}},
      {{89.5f, 10, 5}, {89.5f, 10, 5}},
      {{120, 0, 0}, {60, 180, 180}},  // pitch beyond 90 comes back as the equivalent flipped triple
      // Gimbal lock: only yaw - roll (pitch +90) or yaw + roll (pitch -90) is defined; it all goes to yaw.
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
      {{270, 0, 45}, {270, 45, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.input.x << ", " << c.input.y << ", " << c.input.z << ")");
    const Quaternion q = Quat::Euler(c.input);
    const Vector3 angles = Quat::ToEuler(q);
    EXPECT_TRUE(AnglesNear(angles, c.expected));
    // The angles may differ from the input, but building a quaternion from them must give the
    // original rotation again.
    EXPECT_LT(Quat::Angle(Quat::Euler(angles), q), 1e-3f);
  }
}

TEST(QuatTest, EulerRoundTripsNearGimbalLock) {
  // Yaw and roll are ill-conditioned here, so only the rotation itself must survive.
  for (float pitch : {89.9f, 89.999f, 89.9999f, 90.0001f, 90.01f, -89.999f, -90.0f, -90.0001f, 269.9999f}) {
    for (const Vector3& yawRoll : {Vector3(0, 10, 5), Vector3(0, -170, 300), Vector3(0, 725, -45)}) {
      const Quaternion q = Quat::Euler(pitch, yawRoll.y, yawRoll.z);
      const Vector3 angles = Quat::ToEuler(q);
      for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(angles[i] >= 0.0f && angles[i] < 360.0f) << angles[i];
      }
      EXPECT_LT(Quat::Angle(Quat::Euler(angles), q), 1e-3f) << "pitch " << pitch << " yaw " << yawRoll.y;
    }
  }
}

TEST(QuatTest, EulerAppliesZThenXThenY) {
  const Vector3 angles{30.0f, 40.0f, 50.0f};
  // In a quaternion product the rightmost factor acts first, so Y * X * Z turns about Z, then X,
  // then Y.
  EXPECT_TRUE(SameRotation(Quat::Euler(angles), Quat::AngleAxis(40.0f, Vec::up) * Quat::AngleAxis(30.0f, Vec::right) *
                                                    Quat::AngleAxis(50.0f, Vec::forward)));
  // Z then X: right -> up -> forward (X first would leave right on right, then Z takes it up).
  EXPECT_TRUE(VecNear(Quat::Euler(90, 0, 90) * Vec::right, Vec::forward));
  // X then Y: up -> forward -> right.
  EXPECT_TRUE(VecNear(Quat::Euler(90, 90, 0) * Vec::up, Vec::right));
}

TEST(QuatTest, AxesOfKnownRotations) {
  struct Case {
    Vector3 euler, forward, right, up;
  };
  // One axis alone would leave the turn about it unchecked, so each row gives the images of
  // forward, right and up.
  const Case cases[] = {
      {{0, 0, 0}, Vec::forward, Vec::right, Vec::up},
      {{0, 90, 0}, Vec::right, Vec::back, Vec::up},  // yaw turns forward to the right
      {{0, -90, 0}, Vec::left, Vec::forward, Vec::up},
      {{90, 0, 0}, Vec::down, Vec::right, Vec::forward},  // positive pitch looks down
      {{0, 0, 90}, Vec::forward, Vec::up, Vec::left},
      {{0, 180, 0}, Vec::back, Vec::left, Vec::up},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
    const Quaternion q = Quat::Euler(c.euler);
    EXPECT_TRUE(VecNear(Quat::Multiply(q, Vec::forward), c.forward));
    EXPECT_TRUE(VecNear(Quat::Multiply(q, Vec::right), c.right));
    EXPECT_TRUE(VecNear(Quat::Multiply(q, Vec::up), c.up));
  }
}

TEST(QuatTest, LookRotationPointsForwardExactlyAndNeverNaN) {
  struct Case {
    Vector3 forward, up;
  };
  // Where forward and up are parallel, or up is zero, their cross product is zero and gives no
  // right axis; normalising it would produce NaN. The last row is only almost parallel, which a
  // test for exact zero would miss.
  const Case cases[] = {
      {Vec::right, Vec::up},  {Vec::back, Vec::up},   {{1, 1, 0}, Vec::up},
      {Vec::up, Vec::up},     {Vec::down, Vec::up},   {{0, 5, 0}, {0, 2, 0}},
      {Vec::back, Vec::back}, {{1, 2, 3}, Vec::zero}, {{0, 1, 1e-7f}, Vec::up},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z
                                    << ") up (" << c.up.x << ", " << c.up.y << ", " << c.up.z << ")");
    const Quaternion q = Quat::LookRotation(c.forward, c.up);
    // Checked first and with ASSERT, since the later checks mean nothing for a NaN quaternion.
    ASSERT_TRUE(IsFinite(q));
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
    EXPECT_TRUE(VecNear(q * Vec::forward, Vec::Normalized(c.forward)));
    // The object's up leans towards the requested up where that is possible.
    if (Vec::Magnitude(Vec::Cross(c.forward, c.up)) > 1e-3f) {
      EXPECT_GT(Vec::Dot(q * Vec::up, c.up), 0.0f);
    }
  }
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec::right), Quat::Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec::down), Quat::Euler(90, 0, 0)));
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec::up), Quat::Euler(-90, 0, 0)));
  // Only the part of up at right angles to forward can be met: (1, 0, 0) less its share along (1,
  // 0, 1) is (0.5, 0, -0.5), which is where a yaw of 45 and a roll of -90 take up.
  EXPECT_TRUE(SameRotation(Quat::LookRotation({1, 0, 1}, Vec::right), Quat::Euler(0, 45, -90)));
  EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec::zero), Quat::identity()));
}

TEST(QuatTest, FromToRotation) {
  struct Case {
    Vector3 from, to;
  };
  // For opposite vectors every perpendicular axis is a valid choice, so the loop checks only where
  // from ends up, not which rotation was used. The last pair shows that length does not matter.
  const Case cases[] = {{Vec::forward, Vec::right}, {Vec::up, {1, 1, 1}}, {Vec::forward, Vec::back},
                        {Vec::right, Vec::left},    {Vec::up, Vec::down}, {Vec::up, Vec::up * 3.0f}};
  for (const Case& c : cases) {
    const Quaternion q = Quat::FromToRotation(c.from, c.to);
    ASSERT_TRUE(IsFinite(q));
    EXPECT_TRUE(VecNear(q * Vec::Normalized(c.from), Vec::Normalized(c.to)));
  }
  EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vec::zero, Vec::up), Quat::identity()));
}

TEST(QuatTest, InterpolationTakesTheShortestPath) {
  const Quaternion a = Quat::identity();
  const Quaternion b = Quat::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 45, 0)));
  // -b is the same rotation as b, but its dot product with a is negative; without flipping the
  // sign, the blend would go the long way, through 270 degrees.
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, -b, 0.5f), Quat::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quat::SlerpUnclamped(a, b, 2.0f), Quat::Euler(0, 180, 0)));
  // At the midpoint a normalised linear blend agrees with Slerp, so 45 degrees can be expected
  // here.
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, -b, 0.5f), Quat::Euler(0, 45, 0)));
  EXPECT_NEAR(glm::length(Quat::Lerp(a, b, 0.3f)), 1.0f, 1e-6f);
  // The angle between the inputs is zero, and so is the sine that the usual slerp formula divides
  // by.
  EXPECT_TRUE(SameRotation(Quat::Slerp(b, b, 0.5f), b));
}

TEST(QuatTest, AngleAndRotateTowards) {
  const Quaternion a = Quat::identity();
  const Quaternion b = Quat::Euler(0, 90, 0);
  EXPECT_NEAR(Quat::Angle(a, b), 90.0f, 1e-4f);
  EXPECT_NEAR(Quat::Angle(a, -b), 90.0f, 1e-4f);
  // The cosine of half this angle differs from 1 by about 4e-9, less than a float can resolve, so
  // an arc cosine of the float dot product would return 0.
  EXPECT_NEAR(Quat::Angle(a, Quat::AngleAxis(0.01f, Vec::up)), 0.01f, 1e-5f);
  EXPECT_EQ(Quat::Angle(b, b), 0.0f);
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(a, b, 30.0f), Quat::Euler(0, 30, 0)));
  // The limit exceeds the 90 degrees that remain, so the result is the target itself, without
  // turning past it.
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(a, b, 100.0f), b));
}

TEST(QuatTest, InverseNormalizeAndEquals) {
  const Quaternion q = Quat::Euler(10, 20, 30);
  EXPECT_TRUE(SameRotation(Quat::Inverse(q) * q, Quat::identity()));
  // A zero quaternion has no length to divide by; Inverse and Normalize both fall back to
  // identity.
  EXPECT_TRUE(SameRotation(Quat::Inverse(Quaternion(0, 0, 0, 0)), Quat::identity()));
  EXPECT_TRUE(SameRotation(Quat::Normalize(Quaternion(0, 0, 0, 0)), Quat::identity()));
  // The constructor takes w first, so this is identity scaled by 2.
  EXPECT_TRUE(SameRotation(Quat::Normalize(Quaternion(2, 0, 0, 0)), Quat::identity()));
  EXPECT_TRUE(Quat::Equals(q, -q));
  // One degree apart, the dot product is still about 0.99996, so the equality threshold has to be
  // tighter than that.
  EXPECT_FALSE(Quat::Equals(q, Quat::Euler(10, 20, 31)));
  EXPECT_TRUE(SameRotation(Quat::AngleAxis(45.0f, Vec::zero), Quat::identity()));
  EXPECT_TRUE(SameRotation(Quat::AngleAxis(90.0f, Vec::up * 4.0f), Quat::Euler(0, 90, 0)));
}

}  // namespace
}  // namespace engine
