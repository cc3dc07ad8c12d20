/*
 * Checks how Gradient turns a position into a colour, and the basic arithmetic of Color. The
 * gradient tests set colour keys and alpha keys as separate lists, evaluate at positions inside
 * and outside the key range, and compare through ColorNear. The Color test compares exactly, which
 * works because its inputs and results are exact in binary.
 */
#include <gtest/gtest.h>

#include "engine/math/Gradient.h"

namespace engine {
namespace {

::testing::AssertionResult ColorNear(const Color& actual, const Color& expected) {
  const float d[] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a};
  for (float v : d) {
    // Written as a negated range test so that a NaN channel, for which both comparisons are false,
    // counts as a failure.
    if (!(v < 1e-5f && v > -1e-5f)) {
      return ::testing::AssertionFailure()
             << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ") vs (" << expected.r
             << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(GradientTest, DefaultIsOpaqueWhite) {
  const Gradient gradient;
  for (float t : {-1.0f, 0.0f, 0.5f, 2.0f}) EXPECT_TRUE(ColorNear(gradient.Evaluate(t), Color::white()));
}

TEST(GradientTest, BlendInterpolatesColourAndAlphaSeparately) {
  Gradient gradient;
  gradient.SetKeys({{Color::blue(), 1.0f}, {Color(1, 0, 0, 0), 0.0f}},  // given out of order; key alpha is ignored
                   {{0.0f, 0.0f}, {1.0f, 0.5f}});
  struct Case {
    float t;
    Color expected;
  };
  // At t = 0.25 the colour is a quarter of the way from red to blue, while alpha is halfway to its
  // own key at 0.5, hence 0.5.
  const Case cases[] = {
      {0.0f, {1, 0, 0, 0}},       {0.25f, {0.75f, 0, 0.25f, 0.5f}},
      {0.5f, {0.5f, 0, 0.5f, 1}}, {1.0f, {0, 0, 1, 1}},
      {-3.0f, {1, 0, 0, 0}},      {7.0f, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_TRUE(ColorNear(gradient.Evaluate(c.t), c.expected)) << "t = " << c.t;
}

TEST(GradientTest, FixedTakesTheKeyAtOrAfterT) {
  Gradient gradient;
  gradient.mode = GradientMode::Fixed;
  gradient.colorKeys = {{Color::red(), 0.2f}, {Color::green(), 0.6f}};
  gradient.alphaKeys = {{0.5f, 0.5f}, {1.0f, 1.0f}};
  struct Case {
    float t;
    Color expected;
  };
  // The two lists are searched independently: at t = 0.3 the next colour key is green at 0.6, but
  // the next alpha key is the one at 0.5.
  const Case cases[] = {
      {0.0f, {1, 0, 0, 0.5f}}, {0.2f, {1, 0, 0, 0.5f}}, {0.3f, {0, 1, 0, 0.5f}},
      {0.6f, {0, 1, 0, 1}},    {0.9f, {0, 1, 0, 1}},    {1.0f, {0, 1, 0, 1}},  // past the last colour key
  };
  for (const Case& c : cases) EXPECT_TRUE(ColorNear(gradient.Evaluate(c.t), c.expected)) << "t = " << c.t;
}

TEST(GradientTest, ColourWithoutAlphaKeysIsOpaque) {
  Gradient gradient;
  gradient.colorKeys = {{Color::black(), 0.0f}, {Color::white(), 1.0f}};
  EXPECT_TRUE(ColorNear(gradient.Evaluate(0.5f), {0.5f, 0.5f, 0.5f, 1.0f}));
}

TEST(ColorTest, ArithmeticAndLerp) {
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
  // Multiplies channel by channel, alpha included: 1 * 0.5 leaves an alpha of 0.5.
  EXPECT_EQ(Color(0.5f, 1, 0, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.25f, 0.5f, 0, 0.5f));
  EXPECT_EQ(Color::white() * 0.5f, 0.5f * Color::white());
  EXPECT_EQ(Color::clear().a, 0.0f);
  EXPECT_EQ(Color().a, 1.0f);
  EXPECT_EQ(Color::red().ToVector4(), glm::vec4(1, 0, 0, 1));
  EXPECT_FALSE(Color::red() == Color::green());
}

}  // namespace
}  // namespace engine
