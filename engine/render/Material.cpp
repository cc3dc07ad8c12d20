/*
 * Resolves a property id in two layers, run-time overrides first and content maps second, before
 * giving the caller's fallback.
 */
#include "engine/render/Material.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Content maps are keyed by name, so this hashes key after key until one matches. If two names
// shared a hash, the first in map order would win.
template <class Map>
auto FindById(const Map& byName, int id) {
  for (auto it = byName.begin(); it != byName.end(); ++it) {
    if (Material::PropertyToID(it->first) == id) return it;
  }
  return byName.end();
}

}  // namespace

// The Asset base starts fresh and takes only the name; overrides are copied too, so the new
// material looks like the source does now.
Material::Material(const Material& source)
    : Asset(),
      shader(source.shader),
      colors(source.colors),
      floats(source.floats),
      colorOverrides_(source.colorOverrides_),
      floatOverrides_(source.floatOverrides_) {
  SetName(source.name() + " (Instance)");
}

bool Material::HasProperty(int id) const {
  return colorOverrides_.contains(id) || floatOverrides_.contains(id) || FindById(colors, id) != colors.end() ||
         FindById(floats, id) != floats.end();
}

Color Material::GetColor(int id, const Color& fallback) const {
  if (const auto it = colorOverrides_.find(id); it != colorOverrides_.end()) return it->second;
  if (const auto it = FindById(colors, id); it != colors.end()) return it->second;
  return fallback;
}

float Material::GetFloat(int id, float fallback) const {
  if (const auto it = floatOverrides_.find(id); it != floatOverrides_.end()) return it->second;
  if (const auto it = FindById(floats, id); it != floats.end()) return it->second;
  return fallback;
}

// Clamped on reading only: a stored 1.7 gives 1 here but 1.7 through GetFloat.
float Material::overlayAmount() const { return Mathf::Clamp01(GetFloat(kOverlayAmountProperty, 0.0f)); }

}  // namespace engine
