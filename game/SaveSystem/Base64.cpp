#include "game/SaveSystem/Base64.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>

namespace game {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t triple = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
    text += kAlphabet[triple >> 18 & 63];
    text += kAlphabet[triple >> 12 & 63];
    text += kAlphabet[triple >> 6 & 63];
    text += kAlphabet[triple & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    const std::uint32_t triple = std::uint32_t{bytes[i]} << 16;
    text += kAlphabet[triple >> 18 & 63];
    text += kAlphabet[triple >> 12 & 63];
    text += "==";
  } else if (rest == 2) {
    const std::uint32_t triple = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8;
    text += kAlphabet[triple >> 18 & 63];
    text += kAlphabet[triple >> 12 & 63];
    text += kAlphabet[triple >> 6 & 63];
    text += '=';
  }
  return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsSkipped(c)) continue;
    if (c != '=' && SextetOf(c) < 0) {
      throw std::invalid_argument(
          fmt::format("Not Base64 text: character 0x{:02X} at position {}", static_cast<unsigned char>(c), i));
    }
    compact += c;
  }
  if (compact.size() % 4 != 0) {
    throw std::invalid_argument(fmt::format("Not Base64 text: length {} is not a multiple of 4", compact.size()));
  }
  std::size_t padding = 0;
  while (padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
  if (padding > 2) throw std::invalid_argument("Not Base64 text: more than two padding characters");
  const std::size_t dataEnd = compact.size() - padding;
  if (compact.find('=') < dataEnd) throw std::invalid_argument("Not Base64 text: padding before the end");

  std::vector<std::uint8_t> bytes;
  bytes.reserve(compact.size() / 4 * 3);
  for (std::size_t i = 0; i < compact.size(); i += 4) {
    std::array<int, 4> sextets{};
    int count = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      if (i + j >= dataEnd) break;
      sextets[j] = SextetOf(compact[i + j]);
      ++count;
    }
    const std::uint32_t quad = static_cast<std::uint32_t>(sextets[0]) << 18 |
                               static_cast<std::uint32_t>(sextets[1]) << 12 |
                               static_cast<std::uint32_t>(sextets[2]) << 6 | static_cast<std::uint32_t>(sextets[3]);
    bytes.push_back(static_cast<std::uint8_t>(quad >> 16));
    if (count > 2) bytes.push_back(static_cast<std::uint8_t>(quad >> 8));
    if (count > 3) bytes.push_back(static_cast<std::uint8_t>(quad));
  }
  return bytes;
}

}  // namespace game
