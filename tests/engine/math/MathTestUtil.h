/*
 * Gives the math tests comparison helpers that report the values or the angle when a check fails;
 * the functions are inline so that several test sources can include them.
 */
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/MathTypes.h"
#include "engine/math/Quat.h"

namespace engine::testutil {

inline ::testing::AssertionResult VecNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  for (int i = 0; i < 3; ++i) {
    // The tolerance applies to each component, not to the distance, and the negated form makes NaN
    // fail.
    if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
      return ::testing::AssertionFailure()
             << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance << " of ("
             << expected.x << ", " << expected.y << ", " << expected.z << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected) {
  // A quaternion and its negation count as equal here, since both describe the same rotation.
  if (Quat::Equals(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << Quat::Angle(actual, expected) << " degrees";
}

inline bool IsFinite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine::testutil
