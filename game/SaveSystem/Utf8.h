#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace game {

// UTF-8 text from raw bytes.
class Utf8 {
 public:
  // The bytes as UTF-8 text in which every ill-formed sequence (each maximal invalid subpart) is replaced by
  // U+FFFD, so the result is always well-formed. Never fails.
  static std::string DecodeLossy(std::span<const std::uint8_t> bytes);
};

}  // namespace game
