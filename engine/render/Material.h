#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/reflect/Asset.h"

namespace engine {

// Surface settings shared by every renderer that uses it: a shader name and named colour and float
// properties. Authored as content (shared, never changed at run time); a renderer hands out private copies
// (Renderer::materials()) that code may change freely.
//
// Properties are addressed by name or by the id PropertyToID gives for the name; ids are a fixed hash of the
// name, the same in every run. A property that was never set reads as the caller's default.
class Material final : public Asset {
 public:
  static constexpr std::string_view kColorProperty = "_Color";
  // A colour blended over the lit surface by a strength: 0 leaves the look as it is, 1 paints the overlay
  // colour (times its alpha) over it. Hit flashes drive these.
  static constexpr std::string_view kOverlayColorProperty = "_Overlay_Color";
  static constexpr std::string_view kOverlayAmountProperty = "_Overlay_Amount";

  // FNV-1a of the name's bytes.
  static constexpr int PropertyToID(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 16777619u;
    }
    return static_cast<int>(hash);
  }

  Material() = default;
  // A new material with the source's shader and property values ("<name> (Instance)", made in code).
  explicit Material(const Material& source);
  Material& operator=(const Material&) = delete;

  // Content fields.
  std::string shader;
  std::map<std::string, Color> colors;
  std::map<std::string, float> floats;

  bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
  bool HasProperty(int id) const;

  Color GetColor(std::string_view name, const Color& fallback = Color::black()) const {
    return GetColor(PropertyToID(name), fallback);
  }
  Color GetColor(int id, const Color& fallback = Color::black()) const;
  void SetColor(std::string_view name, const Color& value) { SetColor(PropertyToID(name), value); }
  void SetColor(int id, const Color& value) { colorOverrides_[id] = value; }

  float GetFloat(std::string_view name, float fallback = 0.0f) const { return GetFloat(PropertyToID(name), fallback); }
  float GetFloat(int id, float fallback = 0.0f) const;
  void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
  void SetFloat(int id, float value) { floatOverrides_[id] = value; }

  // "_Color".
  Color color() const { return GetColor(kColorProperty, Color::white()); }
  void SetColor(const Color& value) { SetColor(kColorProperty, value); }
  // "_Overlay_Color", white when unset, and "_Overlay_Amount", 0 when unset, clamped to 0..1.
  Color overlayColor() const { return GetColor(kOverlayColorProperty, Color::white()); }
  float overlayAmount() const;

  template <class V>
  void Reflect(V& v) {
    Asset::Reflect(v);
    v("shader", shader);
    v("colors", colors);
    v("floats", floats);
  }

 private:
  // Values set at run time, by id; they win over the content values of the same name.
  std::unordered_map<int, Color> colorOverrides_;
  std::unordered_map<int, float> floatOverrides_;
};

}  // namespace engine
