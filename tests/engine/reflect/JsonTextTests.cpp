/*
 * Checks which JSON texts the parser refuses and with what exact message, then that nesting right
 * at the limit still parses. The refusals are a table of named cases run through one parameterised
 * test.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/reflect/JsonText.h"

namespace engine {
namespace {

// A depth of 2 gives "[[]]".
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct BadText {
  const char* name;
  std::string text;
  std::string error;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }

class JsonTextRefusal : public ::testing::TestWithParam<BadText> {};

TEST_P(JsonTextRefusal, IsAPlainError) {
  try {
    ParseJsonText(GetParam().text);
    FAIL() << "parsed";
  } catch (const JsonTextError& e) {
    EXPECT_EQ(e.what(), GetParam().error);
  }
}

// The 257th bracket is the first one past the limit, so both deep texts report column 257, however
// many brackets follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTextRefusal,
    ::testing::Values(BadText{"NumberTooLargeForADouble", R"({"a": 1e400})", "number overflow parsing '1e400'"},
                      BadText{"Syntax", "{\n  \"a\": }",
                              "parse error at line 2, column 8: syntax error while parsing value - unexpected '}'; "
                              "expected '[', '{', or a literal"},
                      BadText{"TooDeep", Nested(kMaxJsonDepth + 1),
                              "line 1, column 257: nested deeper than 256 levels"},
                      BadText{"TenThousandLevels", Nested(10000), "line 1, column 257: nested deeper than 256 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonTextTest, NestingAtTheLimitAndBracketsInStringsAreFine) {
  EXPECT_NO_THROW(ParseJsonText(Nested(kMaxJsonDepth)));
  EXPECT_EQ(ParseJsonText(R"(["[[[\"{{"])")[0], "[[[\"{{");
  // The object is level 1, the bracket in column 6 is level 2, and the one in column 7 is the
  // first past the limit of 2.
  EXPECT_EQ(FindExcessiveNesting("{\n\"a\": [[1]]}", 2), "line 2, column 7");
}

}  // namespace
}  // namespace engine
