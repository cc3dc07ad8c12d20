#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks), as the save file stores its bytes.
class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  // Accepts what Encode writes; spaces, tabs and line breaks are skipped. Throws std::invalid_argument on
  // anything else that is not Base64: a foreign character, a length that is not a multiple of four after
  // skipping, or misplaced padding.
  static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace game
