/*
 * Checks the Base64 and UTF-8 helpers with fixed examples and with generated input. The Base64
 * tests establish a strict decoder that forgives only whitespace and reports the kind of fault it
 * met. The UTF-8 tests establish how many replacement characters an ill-formed stretch yields, and
 * compare the library decoder with a plain one written here. The generators have fixed seeds, so a
 * failure can be repeated.
 */
#include <cstdint>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/SaveSystem/Base64.h"
#include "game/SaveSystem/Utf8.h"

namespace game {
namespace {

// A char pointer passed here is read up to its first zero byte, while a std::string keeps its full
// length.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, StandardVectorsWithPadding) {
  // The last pair reaches the two symbols of the alphabet that are not letters or digits: FB FF BF
  // splits into the six-bit groups 62, 63, 62, 63, written as "+/+/".
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xFB\xFF\xBF", "+/+/"},
  };
  for (const auto& [plain, encoded] : vectors) {
    SCOPED_TRACE(encoded);
    EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
    EXPECT_EQ(Base64::Decode(encoded), Bytes(plain));
  }
}

TEST(Base64Test, LineBreaksAndSpacesAreSkipped) { EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy\t"), Bytes("foobar")); }

TEST(Base64Test, AnythingElseIsRefused) {
  // These cover incomplete groups, misplaced or excess padding and foreign characters. "Zm-_"
  // belongs to the URL variant of Base64, which is refused as well.
  const char* const cases[] = {"Zm9", "Zm9vY", "Zg===", "Z===", "Zg==Zm9v", "Zm=v", "Zm9v!", "Zm-_", "{\"a\":1}"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(Base64::Decode(text), std::invalid_argument);
  }
}

TEST(Base64Test, EveryLengthRoundTripsAndSpacingChangesNothing) {
  std::mt19937 random(7);
  for (std::size_t length = 0; length < 200; ++length) {
    std::vector<std::uint8_t> bytes(length);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    const std::string text = Base64::Encode(bytes);
    // Three bytes give four characters, and a partial group is padded to a full one: 3 bytes give
    // 5 / 3 * 4 = 4 characters, 4 bytes give 6 / 3 * 4 = 8.
    ASSERT_EQ(text.size(), (length + 2) / 3 * 4);
    ASSERT_EQ(Base64::Decode(text), bytes) << length;
    std::string spaced;
    // The line breaks go before characters 3, 10, 17 and so on. A step of seven drifts against the
    // groups of four, so breaks fall at different places within a group.
    for (std::size_t i = 0; i < text.size(); ++i) spaced += (i % 7 == 3 ? "\r\n" : "") + std::string(1, text[i]);
    ASSERT_EQ(Base64::Decode(spaced + " "), bytes) << length;
  }
}

TEST(Base64Test, EachFaultHasItsOwnMessageWhereverItIs) {
  // The cases fix an order of checks: a foreign character is reported before a wrong length, and a
  // wrong length before wrong padding, which is why "Zg===" complains about its length. Positions
  // count from zero. Whitespace does not count towards the length, so "Zm9v Y" has length 5.
  const std::pair<const char*, const char*> cases[] = {
      {"Zm9vYmFy!", "Not Base64 text: character 0x21 at position 8"},
      {"Zm9vYm!y", "Not Base64 text: character 0x21 at position 6"},
      {"Zm=vYmFy\xC3", "Not Base64 text: character 0xC3 at position 8"},  // the foreign character is named first
      {"Zm9vY", "Not Base64 text: length 5 is not a multiple of 4"},
      {"Zm9v Y", "Not Base64 text: length 5 is not a multiple of 4"},
      {"Zg===", "Not Base64 text: length 5 is not a multiple of 4"},
      {"Z===", "Not Base64 text: more than two padding characters"},
      {"Zm=vYmFy", "Not Base64 text: padding before the end"},
      {"Zg==Zm9v", "Not Base64 text: padding before the end"},
      {"Zm9vY=Fy", "Not Base64 text: padding before the end"},
      {"Zm9vZ=g=", "Not Base64 text: padding before the end"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      Base64::Decode(text);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

// The plain way: one sequence at a time.
std::string DecodeLossyByHand(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size();) {
    // A positive result is the length of a well-formed sequence; otherwise its negation is the
    // number of bytes that one replacement stands for. For E2 82 followed by "A", one replacement
    // is added, i moves on by 2, and "A" is read next. A result of zero would keep the loop from
    // ending.
    const int length = Utf8::SequenceAt(bytes, i);
    text += length > 0 ? bytes.substr(i, static_cast<std::size_t>(length)) : std::string("\xEF\xBF\xBD");
    i += static_cast<std::size_t>(length > 0 ? length : -length);
  }
  return text;
}

TEST(Utf8Test, LongTextWithFaultsAnywhereDecodesAsSequenceBySequence) {
  // Neighbouring pieces can join up: E2 82 followed by 80 is a well-formed three-byte character.
  // The expected text therefore depends on the whole string, and is worked out by the plain
  // decoder instead of piece by piece.
  const std::string pieces[] = {"plain ascii ", "\xC3\xA4", "\xF0\x9F\x98\x80", "\xFF", "\xE2\x82",
                                "\x80",         "x",        "\xED\xA0\x80"};
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) bytes += pieces[random() % std::size(pieces)];
    const std::string decoded = Utf8::DecodeLossy(Bytes(bytes));
    ASSERT_EQ(decoded, DecodeLossyByHand(bytes)) << ::testing::PrintToString(bytes);
    EXPECT_TRUE(Utf8::IsWellFormed(decoded));
  }
}

TEST(Utf8Test, IllFormedSequencesBecomeOneReplacementEach) {
  const std::string r = "\xEF\xBF\xBD";
  // A valid beginning that is cut short becomes one replacement, so F0 9F 98 before "x" gives one.
  // In ED A0 80 the second byte may not follow the first, so the three bytes are replaced singly.
  // The split literal below is needed because "A" would otherwise be read as another hex digit of
  // the escape.
  const std::pair<std::string, std::string> cases[] = {
      {"plain \xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80", "plain \xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"\xFF", r},
      {"a\xC3", "a" + r},  // cut short at the end
      {"\xE2\x82"
       "A",
       r + "A"},  // cut short by an ASCII byte
      {"\xF0\x9F\x98x", r + "x"},
      {"\xC0\x80", r + r},                  // overlong
      {"\xED\xA0\x80", r + r + r},          // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
      {"\x80\xBF", r + r},                  // stray continuation bytes
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(::testing::PrintToString(input));
    EXPECT_EQ(Utf8::DecodeLossy(Bytes(input)), expected);
  }
}

}  // namespace
}  // namespace game
