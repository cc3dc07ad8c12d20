/*
 * Checks the generator's repeatability, its bounds and the spread of its results. Exact sequences
 * are pinned for given seeds, while bounds are tested over many draws, with ordinary, empty and
 * reversed ranges as parameterised cases. Probabilities are compared with a tolerance. The seeds
 * are fixed, so a run gives the same result each time.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Random;

constexpr int draws = 20000;

// Advances the caller's generator, so a second call continues the sequence and does not repeat it.
std::vector<int> IntDraws(Random& random, int n) {
  std::vector<int> values;
  for (int i = 0; i < n; ++i) values.push_back(random.Range(0, 1000000));
  return values;
}

TEST(Random, SameSeedGivesTheSameSequence) {
  Random first(42);
  Random second(42);
  Random other(43);
  const std::vector<int> expected = IntDraws(first, 100);
  EXPECT_EQ(IntDraws(second, 100), expected);
  EXPECT_NE(IntDraws(other, 100), expected);

  // 100 values have been drawn by now; reseeding must discard that progress completely.
  other.SetSeed(42);
  EXPECT_EQ(IntDraws(other, 100), expected);
}

// Saves and replays depend on these exact values on every platform: changing them is a format break.
TEST(Random, SequenceIsPinned) {
  Random random(42);
  EXPECT_EQ(IntDraws(random, 5), (std::vector<int>{393247, 903365, 928809, 731726, 377665}));
  random.SetSeed(7);
  // The hexadecimal literal, about 0.325, states the float bit for bit, so no decimal rounding
  // enters the exact comparison.
  EXPECT_EQ(random.Value(), 0x1.4c743ap-2f);
  // Pins the default seed as well.
  EXPECT_EQ(Random().Range(-5, 5), -3);
}

TEST(Random, ValueStaysWithinZeroAndOne) {
  Random random;
  for (int i = 0; i < draws; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    // The upper end is allowed, so callers cannot count on a value below 1.
    ASSERT_LE(v, 1.0f);
  }
}

struct FloatRangeCase {
  const char* name;
  float min;
  float max;
  // GoogleTest finds this by argument lookup and prints the case name in failures instead of raw
  // bytes.
  friend void PrintTo(const FloatRangeCase& c, std::ostream* os) { *os << c.name; }
};

class RandomFloatRange : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRange, StaysWithinTheBounds) {
  const auto [name, min, max] = GetParam();
  // Reversed bounds are accepted: 5 and -5 are checked as -5 to 5.
  const float lo = std::fmin(min, max);
  const float hi = std::fmax(min, max);
  Random random;
  for (int i = 0; i < draws; ++i) {
    const float v = random.Range(min, max);
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
  }
}

// Empty demands exactly 10 from every draw. Wide has a span that a float cannot hold exactly, as
// neighbouring floats near 1e6 lie 0.0625 apart, so rounding must not push a result past a bound.
INSTANTIATE_TEST_SUITE_P(Cases, RandomFloatRange,
                         ::testing::Values(FloatRangeCase{"AcrossZero", -0.1f, 0.3f},
                                           FloatRangeCase{"Unit", 0.0f, 1.0f}, FloatRangeCase{"Empty", 10.0f, 10.0f},
                                           FloatRangeCase{"Reversed", 5.0f, -5.0f},
                                           FloatRangeCase{"Wide", -1e6f, 1e-3f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected ends are written out because they do not always follow from the bounds: 0 to 10
// gives 0 to 9, but an empty or reversed range gives min alone.
struct IntRangeCase {
  const char* name;
  int min;
  int maxExclusive;
  int expectedLow;   // smallest value that may come out
  int expectedHigh;  // largest value that may come out
  friend void PrintTo(const IntRangeCase& c, std::ostream* os) { *os << c.name; }
};

class RandomIntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, StaysWithinTheBoundsAndReachesBothEnds) {
  const IntRangeCase c = GetParam();
  Random random;
  // Starting from the opposite extremes lets the first draw replace both.
  int lowest = INT_MAX;
  int highest = INT_MIN;
  for (int i = 0; i < draws; ++i) {
    const int v = random.Range(c.min, c.maxExclusive);
    ASSERT_GE(v, c.expectedLow);
    ASSERT_LE(v, c.expectedHigh);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // Widened because the Full case spans 4294967293, which overflows an int. Only narrow ranges
  // must reach both ends: with at most 100 values, 20000 draws give each about 200 hits, while the
  // full range would almost surely miss its ends.
  if (c.expectedHigh - static_cast<long long>(c.expectedLow) < 100) {
    EXPECT_EQ(lowest, c.expectedLow);
    EXPECT_EQ(highest, c.expectedHigh);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomIntRange,
                         ::testing::Values(IntRangeCase{"Digits", 0, 10, 0, 9},
                                           IntRangeCase{"AcrossZero", -3, 2, -3, 1}, IntRangeCase{"One", 5, 6, 5, 5},
                                           IntRangeCase{"EmptyGivesMin", 5, 5, 5, 5},
                                           IntRangeCase{"ReversedGivesMin", 5, -2, 5, 5},
                                           IntRangeCase{"Full", INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
                                           IntRangeCase{"Top", INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Random, IndexCoversTheCountAndIsZeroWhenEmpty) {
  Random random;
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(random.Index(4));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(random.Index(0), 0);
  // A negative count is treated like an empty one.
  EXPECT_EQ(random.Index(-3), 0);
}

TEST(Random, PointsInsideAndOnTheUnitShapes) {
  Random random;
  for (int i = 0; i < draws; ++i) {
    const glm::vec2 c = random.InsideUnitCircle();
    // Comparing the squared length with 1 is the same test as comparing the length, without a
    // square root.
    ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
    const glm::vec3 s = random.InsideUnitSphere();
    ASSERT_LE(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f);
    const glm::vec3 o = random.OnUnitSphere();
    // The length may miss 1 slightly through float rounding, hence the tolerance.
    ASSERT_NEAR(std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z), 1.0f, 1e-5f);
  }
}

TEST(Random, PointsFillTheUnitCircleRatherThanItsEdge) {
  Random random;
  int nearCentre = 0;
  for (int i = 0; i < draws; ++i) {
    const glm::vec2 c = random.InsideUnitCircle();
    // 0.25 is the square of radius 0.5. Picking the radius itself uniformly would put about half
    // the points in here, far outside the tolerance below.
    if (c.x * c.x + c.y * c.y <= 0.25f) ++nearCentre;
  }
  // A uniform disc puts a quarter of its points within radius 0.5.
  EXPECT_NEAR(nearCentre / static_cast<double>(draws), 0.25, 0.02);
}

TEST(Random, ChanceHonoursItsExtremesAndProbability) {
  Random random;
  int hits = 0;
  for (int i = 0; i < draws; ++i) {
    // The extremes must hold on every draw, not just on average.
    ASSERT_FALSE(random.Chance(0.0f));
    ASSERT_TRUE(random.Chance(1.0f));
    if (random.Chance(0.25f)) ++hits;
  }
  // The standard deviation of this share is about 0.003 for 20000 draws, so 0.02 leaves ample room
  // while still catching a wrong probability.
  EXPECT_NEAR(hits / static_cast<double>(draws), 0.25, 0.02);
}

}  // namespace
