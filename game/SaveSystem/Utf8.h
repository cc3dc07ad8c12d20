#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace game {

// UTF-8 text from raw bytes.
class Utf8 {
 public:
  // The bytes as UTF-8 text in which every ill-formed sequence (each maximal invalid subpart) is replaced by
  // U+FFFD, so the result is always well-formed. Never fails.
  static std::string DecodeLossy(std::span<const std::uint8_t> bytes);
  // True when the text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
  static bool IsWellFormed(std::string_view text);
  // At text[i]: the length of the well-formed sequence starting there, or minus the length of its maximal
  // invalid subpart (at least 1).
  static int SequenceAt(std::string_view text, std::size_t i);
};

}  // namespace game
