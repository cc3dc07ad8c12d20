/*
 * Turns bytes into Base64 text and back with lookup tables built at compile time. Encoding looks
 * up two characters for every 12 bits and handles a last one or two bytes apart. Decoding first
 * tries a fast path over groups of four characters, treating the last group separately because it
 * may hold padding. Text that the fast path cannot take is decoded again from its start by a
 * slower routine, which skips white space and raises the errors.
 */
#include "game/SaveSystem/Base64.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

namespace game {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every pair of output characters for 12 bits of input, so each three bytes take two lookups.
constexpr std::array<char, 2 * 4096> MakePairs() {
  std::array<char, 2 * 4096> pairs{};
  for (int v = 0; v < 4096; ++v) {
    // For v = 0x4D6 the high sextet is 19 and the low one 22, so the pair is "TW".
    pairs[2 * v] = kAlphabet[v >> 6];
    pairs[2 * v + 1] = kAlphabet[v & 63];
  }
  return pairs;
}
constexpr std::array<char, 2 * 4096> kPairs = MakePairs();

// The sextet of each character; the flags mark what is not one.
constexpr std::uint8_t kPadding = 0x40;
// The flags use only the top two bits, which a sextet (0 to 63) leaves clear, so the mask 0xC0
// separates data from everything else.
constexpr std::uint8_t kSkipped = 0x80;
constexpr std::uint8_t kForeign = 0xC0;
constexpr std::array<std::uint8_t, 256> MakeSextets() {
  std::array<std::uint8_t, 256> sextets{};
  // Must come before the assignments below, which overwrite the entries of the accepted
  // characters.
  for (auto& s : sextets) s = kForeign;
  for (int i = 0; i < 64; ++i) sextets[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  sextets['='] = kPadding;
  for (const char c : {' ', '\t', '\r', '\n'}) sextets[static_cast<unsigned char>(c)] = kSkipped;
  return sextets;
}
constexpr std::array<std::uint8_t, 256> kSextets = MakeSextets();

// The cast matters where char is signed: a byte from 0x80 up would otherwise become a negative
// index.
std::uint8_t SextetOf(char c) { return kSextets[static_cast<unsigned char>(c)]; }

// Decodes whole groups of four sextets from `in` to `out`; stops before the first group holding anything
// else (padding, a skipped or foreign character). Returns how many characters it took.
std::size_t DecodeGroups(const char* in, std::size_t size, std::uint8_t* out) {
  std::size_t i = 0;
  for (; i + 4 <= size; i += 4) {
    const std::uint32_t a = SextetOf(in[i]);
    const std::uint32_t b = SextetOf(in[i + 1]);
    const std::uint32_t c = SextetOf(in[i + 2]);
    const std::uint32_t d = SextetOf(in[i + 3]);
    // OR-ing the four values lets one test find a flag in any of them, before anything of the
    // group is written.
    if (((a | b | c | d) & 0xC0) != 0) break;
    const std::uint32_t quad = a << 18 | b << 12 | c << 6 | d;
    *out++ = static_cast<std::uint8_t>(quad >> 16);
    *out++ = static_cast<std::uint8_t>(quad >> 8);
    *out++ = static_cast<std::uint8_t>(quad);
  }
  return i;
}

// Any text: skipped characters anywhere, every fault found in the order the messages promise (a foreign
// character first, then the length, then the padding).
std::vector<std::uint8_t> DecodeSlowly(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const std::uint8_t sextet = SextetOf(c);
    if (sextet == kSkipped) continue;
    if (sextet == kForeign) {
      // The position counts in the text as given, skipped characters included.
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

  // Room for the unpadded size; the resize at the end drops the one or two bytes that padding
  // stands for.
  std::vector<std::uint8_t> bytes(compact.size() / 4 * 3);
  const std::size_t whole = DecodeGroups(compact.data(), dataEnd / 4 * 4, bytes.data());
  std::size_t written = whole / 4 * 3;
  // The length is a multiple of four with at most two paddings, so two or three sextets remain
  // here and whole + 1 is in range. "TQ==" leaves two and gives one byte; "TWE=" leaves three and
  // gives two.
  if (whole < dataEnd) {
    const std::uint32_t a = SextetOf(compact[whole]);
    const std::uint32_t b = SextetOf(compact[whole + 1]);
    const std::uint32_t c = whole + 2 < dataEnd ? SextetOf(compact[whole + 2]) : 0;
    const std::uint32_t quad = a << 18 | b << 12 | c << 6;
    bytes[written++] = static_cast<std::uint8_t>(quad >> 16);
    if (whole + 2 < dataEnd) bytes[written++] = static_cast<std::uint8_t>(quad >> 8);
  }
  bytes.resize(written);
  return bytes;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  // Rounds up to whole groups, so 4 bytes need 8 characters. Filling with '=' up front means the
  // tail below only overwrites the data characters.
  std::string text((bytes.size() + 2) / 3 * 4, '=');
  char* out = text.data();
  const std::uint8_t* in = bytes.data();
  const std::size_t whole = bytes.size() / 3 * 3;
  for (std::size_t i = 0; i < whole; i += 3) {
    const std::uint32_t triple = std::uint32_t{in[i]} << 16 | std::uint32_t{in[i + 1]} << 8 | in[i + 2];
    std::memcpy(out, &kPairs[2 * (triple >> 12)], 2);
    std::memcpy(out + 2, &kPairs[2 * (triple & 0xFFF)], 2);
    out += 4;
  }
  const std::size_t rest = bytes.size() - whole;
  if (rest > 0) {
    // A single byte 0x4D gives sextets 19 and 16, hence "TQ" followed by the two '=' already
    // there.
    const std::uint32_t triple = std::uint32_t{in[whole]} << 16 | (rest == 2 ? std::uint32_t{in[whole + 1]} << 8 : 0);
    out[0] = kAlphabet[triple >> 18];
    out[1] = kAlphabet[triple >> 12 & 63];
    if (rest == 2) out[2] = kAlphabet[triple >> 6 & 63];
  }
  return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
  // What Encode writes: whole groups, padding only in the last one. Anything else goes the slow way.
  if (text.size() % 4 != 0) return DecodeSlowly(text);
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
  // The last group is held back since only it may contain padding; the test for empty text keeps
  // the subtraction from wrapping round.
  const std::size_t body = text.empty() ? 0 : text.size() - 4;
  if (DecodeGroups(text.data(), body, bytes.data()) != body) return DecodeSlowly(text);
  if (text.empty()) return bytes;
  const std::uint32_t a = SextetOf(text[body]);
  const std::uint32_t b = SextetOf(text[body + 1]);
  const std::uint32_t c = SextetOf(text[body + 2]);
  const std::uint32_t d = SextetOf(text[body + 3]);
  const bool dataC = c < 64;
  const bool dataD = d < 64;
  // Valid endings are four sextets, three and one '=', or two and "==". Something like "TQ=A"
  // fails the last condition and gets its error from DecodeSlowly.
  if (a >= 64 || b >= 64 || (c != kPadding && !dataC) || (d != kPadding && !dataD) || (!dataC && dataD)) {
    return DecodeSlowly(text);
  }
  // Padding must count as 0 here: its flag 0x40 shifted by 6 would set the lowest bit of b's
  // sextet.
  const std::uint32_t quad = a << 18 | b << 12 | (dataC ? c : 0) << 6 | (dataD ? d : 0);
  std::size_t written = body / 4 * 3;
  bytes[written++] = static_cast<std::uint8_t>(quad >> 16);
  if (dataC) bytes[written++] = static_cast<std::uint8_t>(quad >> 8);
  if (dataD) bytes[written++] = static_cast<std::uint8_t>(quad);
  bytes.resize(written);
  return bytes;
}

}  // namespace game
