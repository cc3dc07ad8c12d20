/*
 * Checks and repairs UTF-8 through one helper, SequenceLength, whose sign carries the verdict:
 * positive for a well-formed sequence, negative for bytes to replace. IsWellFormed stops at the
 * first negative result, while DecodeLossy substitutes those bytes and goes on. The result is
 * never zero, so both loops advance.
 */
#include "game/SaveSystem/Utf8.h"

#include <cstring>

namespace game {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at `i`, or the length of its maximal invalid subpart (at least
// 1) as a negative number.
int SequenceLength(std::span<const std::uint8_t> bytes, std::size_t i) {
  // No bounds check here: i must be inside the bytes, a duty SequenceAt leaves to its caller.
  const std::uint8_t lead = bytes[i];
  if (lead < 0x80) return 1;
  int length = 0;
  // The lead byte narrows the range of the second byte only: after E0 it starts at A0, which shuts
  // out overlong forms.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return -1;
  }
  for (int k = 1; k < length; ++k) {
    const std::size_t at = i + static_cast<std::size_t>(k);
    if (at >= bytes.size()) return -k;
    const std::uint8_t b = bytes[at];
    const std::uint8_t min = k == 1 ? low : 0x80;
    const std::uint8_t max = k == 1 ? high : 0xBF;
    // The offending byte is not counted: E2 82 41 fails at k = 2 and returns -2, so 41 is read
    // again as a new start.
    if (b < min || b > max) return -k;
  }
  return length;
}

}  // namespace

bool Utf8::IsWellFormed(std::string_view text) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const int length = SequenceLength(bytes, i);
    if (length < 0) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

int Utf8::SequenceAt(std::string_view text, std::size_t i) {
  return SequenceLength({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, i);
}

std::string Utf8::DecodeLossy(std::span<const std::uint8_t> bytes) {
  const char* data = reinterpret_cast<const char*>(bytes.data());
  std::string text;
  text.reserve(bytes.size());
  // Well-formed runs are copied whole; only ill-formed sequences break them.
  std::size_t runStart = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Eight ASCII bytes at a time.
    while (i + 8 <= bytes.size()) {
      std::uint64_t word;
      std::memcpy(&word, data + i, 8);
      // The mask tests the top bit of all eight bytes at once, so byte order does not matter.
      if ((word & 0x8080808080808080ull) != 0) break;
      i += 8;
    }
    if (i == bytes.size()) break;
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    const int length = SequenceLength(bytes, i);
    if (length > 0) {
      i += static_cast<std::size_t>(length);
      continue;
    }
    // For 61 FF 62 this copies 61, adds the replacement for FF and sets runStart to 2; the append
    // after the loop then copies 62.
    text.append(data + runStart, i - runStart);
    text.append(kReplacement, 3);
    i += static_cast<std::size_t>(-length);
    runStart = i;
  }
  text.append(data + runStart, bytes.size() - runStart);
  return text;
}

}  // namespace game
