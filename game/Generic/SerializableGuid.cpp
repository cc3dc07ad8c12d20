/*
 * Converts a 128-bit identifier between its four words, the 16-byte array, the dashed text and a
 * plain 32-digit hexadecimal text. ReadWord and WriteWord fix the byte order for all array
 * conversions, so the two must stay exact mirrors. Both parsers share HexDigit and answer
 * malformed text with Empty instead of throwing.
 */
#include "game/Generic/SerializableGuid.h"

#include <random>
#include <stdexcept>

#include <fmt/format.h>

namespace game {
namespace {

// Lowest byte first: the bytes 33 22 11 00 give 0x00112233. The casts come before the shifts so
// that the top byte is shifted as unsigned.
std::uint32_t ReadWord(const std::array<std::uint8_t, 16>& bytes, int offset) {
  return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

void WriteWord(std::array<std::uint8_t, 16>& bytes, int offset, std::uint32_t word) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(word >> (8 * i));
}

// Returns -1 for a character that is no hexadecimal digit; callers must test for it before
// shifting.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void HashCombine(std::size_t& seed, std::uint32_t value) {
  seed ^= std::hash<std::uint32_t>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

SerializableGuid::SerializableGuid(const std::array<std::uint8_t, 16>& guidBytes)
    : Part1(ReadWord(guidBytes, 0)),
      Part2(ReadWord(guidBytes, 4)),
      Part3(ReadWord(guidBytes, 8)),
      Part4(ReadWord(guidBytes, 12)) {}

SerializableGuid SerializableGuid::NewGuid() {
  std::random_device device;
  std::array<std::uint8_t, 16> bytes{};
  for (int i = 0; i < 16; i += 4) WriteWord(bytes, i, static_cast<std::uint32_t>(device()));
  // Version 4 in the top nibble of the third group (stored low byte first), RFC 4122 variant.
  bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);
  // Keeps the low six bits and sets the top two to 10, so this byte ends up between 0x80 and 0xBF.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  return SerializableGuid(bytes);
}

std::array<std::uint8_t, 16> SerializableGuid::ToGuid() const {
  std::array<std::uint8_t, 16> bytes{};
  WriteWord(bytes, 0, Part1);
  WriteWord(bytes, 4, Part2);
  WriteWord(bytes, 8, Part3);
  WriteWord(bytes, 12, Part4);
  return bytes;
}

std::string SerializableGuid::ToGuidString() const {
  const std::array<std::uint8_t, 16> b = ToGuid();
  return fmt::format(
      "{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}", b[3],
      b[2], b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

SerializableGuid SerializableGuid::FromGuidString(std::string_view text) {
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  // Exactly 36 characters are 32 digits and 4 dashes, so the reads at pos and pos + 1 below stay
  // inside the text.
  if (text.size() != 36) return Empty;
  // Text-order bytes; the first three groups are then stored least significant byte first.
  std::array<std::uint8_t, 16> textOrder{};
  std::size_t pos = 0;
  for (int i = 0; i < 16; ++i) {
    // These are the dash positions of the 8-4-4-4-12 form; each falls between two whole bytes.
    if (pos == 8 || pos == 13 || pos == 18 || pos == 23) {
      if (text[pos] != '-') return Empty;
      ++pos;
    }
    const int high = HexDigit(text[pos]);
    const int low = HexDigit(text[pos + 1]);
    if (high < 0 || low < 0) return Empty;
    textOrder[i] = static_cast<std::uint8_t>(high << 4 | low);
    pos += 2;
  }
  const std::array<std::uint8_t, 16> bytes{textOrder[3],  textOrder[2],  textOrder[1],  textOrder[0],
                                           textOrder[5],  textOrder[4],  textOrder[7],  textOrder[6],
                                           textOrder[8],  textOrder[9],  textOrder[10], textOrder[11],
                                           textOrder[12], textOrder[13], textOrder[14], textOrder[15]};
  return SerializableGuid(bytes);
}

// Not the dashed text without its dashes: 00112233-4455-6677-8899-aabb... starts here with
// 00112233 66774455 BBAA9988.
std::string SerializableGuid::ToHexString() const {
  return fmt::format("{:08X}{:08X}{:08X}{:08X}", Part1, Part2, Part3, Part4);
}

SerializableGuid SerializableGuid::FromHexString(std::string_view text) {
  if (text.size() != 32) return Empty;
  std::uint32_t parts[4] = {};
  for (std::size_t i = 0; i < 32; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) return Empty;  // text from files and tools is never trusted to be an identifier
    // Eight digits fill one part, most significant first, as ToHexString prints them.
    parts[i / 8] = parts[i / 8] << 4 | static_cast<std::uint32_t>(digit);
  }
  return SerializableGuid(parts[0], parts[1], parts[2], parts[3]);
}

// Folds the words in a fixed order over all four, so equal identifiers hash alike.
std::size_t SerializableGuid::GetHashCode() const {
  std::size_t seed = 0;
  HashCombine(seed, Part1);
  HashCombine(seed, Part2);
  HashCombine(seed, Part3);
  HashCombine(seed, Part4);
  return seed;
}

}  // namespace game
