#pragma once

#include <string>

#include "engine/core/Assert.h"

namespace test {

// What a test's assertion handler throws in place of aborting, so a test can watch REDOUBT_ASSERT fire:
//
//   engine::ScopedAssertionHandler throwing(&::test::AssertionFired::Throw);
//   EXPECT_THROW(scope->container(), ::test::AssertionFired);
//
// Not a std::exception on purpose: the code under test catches those to log them and go on, and an assertion
// must not pass for such an ordinary error.
class AssertionFired {
 public:
  explicit AssertionFired(const engine::AssertionFailure& failure)
      : message(failure.message), condition(failure.condition) {}

  [[noreturn]] static void Throw(const engine::AssertionFailure& failure) { throw AssertionFired(failure); }

  std::string message;
  std::string condition;
};

}  // namespace test
