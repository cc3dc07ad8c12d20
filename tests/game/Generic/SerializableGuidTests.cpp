/*
 * Pins down how an identity of four 32-bit parts converts to and from hex text, hyphenated guid
 * text and a 16-byte array. A known vector fixes the byte order first, because round trips alone
 * would also pass if both directions swapped bytes alike. The remaining tests cover rejected text
 * and the uniqueness of fresh identities.
 */
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "game/Generic/SerializableGuid.h"
#include "game/SaveSystem/GuidExtensions.h"

namespace game {
namespace {

// "00112233-4455-6677-8899-aabbccddeeff" in the array form: the first three groups low byte first.
constexpr SystemGuid kKnownGuid{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

TEST(SerializableGuidTest, KnownVectorReadsLittleEndianWordsOfTheArrayForm) {
  const SerializableGuid guid = GuidExtensions::ToSerializableGuid(kKnownGuid);
  EXPECT_EQ(guid.Part1, 0x00112233u);  // the first group of the text form
  // Bytes 4 to 7 are 55 44 77 66; read low byte first they give 0x66774455, so the third text
  // group lands in the high half and the second in the low half.
  EXPECT_EQ(guid.Part2, 0x66774455u);
  EXPECT_EQ(guid.Part3, 0xBBAA9988u);
  EXPECT_EQ(guid.Part4, 0xFFEEDDCCu);
  EXPECT_EQ(guid.ToHexString(), "0011223366774455BBAA9988FFEEDDCC");
  EXPECT_EQ(SerializableGuid::FromGuidString("00112233-4455-6677-8899-aabbccddeeff"), guid);
  EXPECT_EQ(guid.ToGuidString(), "00112233-4455-6677-8899-aabbccddeeff");
  EXPECT_EQ(GuidExtensions::ToSystemGuid(guid), kKnownGuid);
}

TEST(SerializableGuidTest, HexAndSystemGuidRoundTrips) {
  for (int i = 0; i < 20; ++i) {
    const SerializableGuid guid = SerializableGuid::NewGuid();
    EXPECT_EQ(SerializableGuid::FromHexString(guid.ToHexString()), guid);
    EXPECT_EQ(GuidExtensions::ToSerializableGuid(GuidExtensions::ToSystemGuid(guid)), guid);
  }
  EXPECT_EQ(SerializableGuid::FromHexString("0011223366774455bbaa9988ffeeddcc"),
            SerializableGuid(0x00112233u, 0x66774455u, 0xBBAA9988u, 0xFFEEDDCCu));
}

TEST(SerializableGuidTest, TextThatIsNotThirtyTwoHexDigitsGivesEmpty) {
  const std::string valid = "0011223366774455BBAA9988FFEEDDCC";
  // Lengths of 31, 33 and 0 come first, then texts of 32 characters with something wrong inside.
  // The sign, the 0x prefix and the space that opens the second group of eight matter because
  // number parsers such as strtoul accept them.
  const std::string cases[] = {
      valid.substr(0, 31),
      valid + "0",
      "",
      "0011223366774455BBAA9988FFEEDDCG",
      "-011223366774455BBAA9988FFEEDDCC",
      "0x11223366774455BBAA9988FFEEDDCC",
      "00112233 6774455BBAA9988FFEEDDCC",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(SerializableGuid::FromHexString(text), SerializableGuid::Empty);
  }
}

TEST(SerializableGuidTest, NewIdentitiesAreDistinctAndNeverEmpty) {
  std::unordered_set<SerializableGuid> seen;
  for (int i = 0; i < 1000; ++i) {
    const SerializableGuid guid = SerializableGuid::NewGuid();
    EXPECT_NE(guid, SerializableGuid::Empty);
    EXPECT_TRUE(seen.insert(guid).second);
  }
}

}  // namespace
}  // namespace game
