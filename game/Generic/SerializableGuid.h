#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game {

// 128-bit identifier of a saved object, as four 32-bit words. The words are the little-endian words of a
// GUID's 16-byte array form, in which the first three groups of the text form are stored least significant
// byte first; so Part1 equals the first group of the text form. All zero is Empty.
struct SerializableGuid {
  std::uint32_t Part1 = 0;
  std::uint32_t Part2 = 0;
  std::uint32_t Part3 = 0;
  std::uint32_t Part4 = 0;

  static const SerializableGuid Empty;

  constexpr SerializableGuid() = default;
  constexpr SerializableGuid(std::uint32_t part1, std::uint32_t part2, std::uint32_t part3, std::uint32_t part4)
      : Part1(part1), Part2(part2), Part3(part3), Part4(part4) {}
  // From a GUID in its 16-byte array form.
  explicit SerializableGuid(const std::array<std::uint8_t, 16>& guidBytes);

  // A new random (version 4) identifier.
  static SerializableGuid NewGuid();

  // The GUID's 16-byte array form, laid out as the constructor reads it.
  std::array<std::uint8_t, 16> ToGuid() const;
  // The GUID's text form, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lower case.
  std::string ToGuidString() const;
  // Reads the text form (either case, optional braces); Empty when it is not one.
  static SerializableGuid FromGuidString(std::string_view text);

  // Part1 to Part4 as eight upper-case hexadecimal digits each (32 characters).
  std::string ToHexString() const;
  // Empty unless the text is exactly 32 hexadecimal digits (either case).
  static SerializableGuid FromHexString(std::string_view text);

  constexpr bool IsEmpty() const { return Part1 == 0 && Part2 == 0 && Part3 == 0 && Part4 == 0; }
  constexpr bool Equals(const SerializableGuid& other) const { return *this == other; }
  std::size_t GetHashCode() const;

  friend constexpr bool operator==(const SerializableGuid&, const SerializableGuid&) = default;

  template <class V>
  void Reflect(V& v) {
    v("Part1", Part1);
    v("Part2", Part2);
    v("Part3", Part3);
    v("Part4", Part4);
  }
};

inline constexpr SerializableGuid SerializableGuid::Empty{};

}  // namespace game

template <>
struct std::hash<game::SerializableGuid> {
  std::size_t operator()(const game::SerializableGuid& guid) const noexcept { return guid.GetHashCode(); }
};
