#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class IContentContext;
class IContentWriteContext;
// As in engine/reflect/Json.h, without the whole of the JSON library.
using Json = nlohmann::ordered_json;

// A set of physics layers as a bit mask: bit i stands for layer i (0..31). It converts to and from its bits, so
// a LayerMask field passes straight to the queries. As a content field it reads a list of layer names, looked
// up in the project settings (["Enemy", "Player"]; an unknown name is a ContentError naming the file and the
// field), or a number (the bits; -1 for every layer); it is written as its number. Names at run time:
// WorldSettings::GetMask.
struct LayerMask {
  static constexpr std::uint32_t kNothing = 0u;
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
  static constexpr int kLayerCount = 32;

  static constexpr std::uint32_t Bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << static_cast<unsigned>(layer)) : 0u;
  }
  static constexpr std::uint32_t Of(std::initializer_list<int> layers) {
    std::uint32_t mask = 0u;
    for (int layer : layers) mask |= Bit(layer);
    return mask;
  }
  static constexpr bool Contains(std::uint32_t mask, int layer) { return (mask & Bit(layer)) != 0u; }

  constexpr LayerMask() = default;
  // Implicit both ways: a mask is its bits.
  constexpr LayerMask(std::uint32_t bits) : value(bits) {}
  constexpr operator std::uint32_t() const { return value; }
  constexpr bool Contains(int layer) const { return Contains(value, layer); }

  void ReadContent(IContentContext& context, const Json& json, const std::string& path);
  Json WriteContent(IContentWriteContext& context) const;

  std::uint32_t value = kNothing;
};

}  // namespace engine
