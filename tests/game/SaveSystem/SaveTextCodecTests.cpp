#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/SaveSystem/Base64.h"
#include "game/SaveSystem/Utf8.h"

namespace game {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, StandardVectorsWithPadding) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xBF", "+/+/"},
  };
  for (const auto& [plain, encoded] : vectors) {
    SCOPED_TRACE(encoded);
    EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
    EXPECT_EQ(Base64::Decode(encoded), Bytes(plain));
  }
}

TEST(Base64Test, LineBreaksAndSpacesAreSkipped) {
  EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy\t"), Bytes("foobar"));
}

TEST(Base64Test, AnythingElseIsRefused) {
  const char* const cases[] = {"Zm9", "Zm9vY", "Zg===", "Z===", "Zg==Zm9v", "Zm=v", "Zm9v!", "Zm-_", "{\"a\":1}"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(Base64::Decode(text), std::invalid_argument);
  }
}

TEST(Utf8Test, IllFormedSequencesBecomeOneReplacementEach) {
  const std::string r = "\xEF\xBF\xBD";
  const std::pair<std::string, std::string> cases[] = {
      {"plain \xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80", "plain \xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"\xFF", r},
      {"a\xC3", "a" + r},                    // cut short at the end
      {"\xE2\x82" "A", r + "A"},             // cut short by an ASCII byte
      {"\xF0\x9F\x98x", r + "x"},
      {"\xC0\x80", r + r},                   // overlong
      {"\xED\xA0\x80", r + r + r},           // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},   // beyond U+10FFFF
      {"\x80\xBF", r + r},                   // stray continuation bytes
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(::testing::PrintToString(input));
    EXPECT_EQ(Utf8::DecodeLossy(Bytes(input)), expected);
  }
}

}  // namespace
}  // namespace game
