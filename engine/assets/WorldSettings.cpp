/*
 * Keeps a world's own ProjectSettings and turns lists of layer names into bit masks through one
 * shared helper.
 */
#include "engine/assets/WorldSettings.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

template <class Names>
std::uint32_t MaskOf(const ProjectSettings& settings, const Names& names) {
  std::uint32_t mask = 0u;
  for (const auto& name : names) {
    const int layer = settings.NameToLayer(name);
    if (layer < 0) {
      Log::Warning("WorldSettings.GetMask: unknown layer \"" + std::string(name) + "\"");
      continue;
    }
    // Layers 0 and 8 give 1 | 256 = 257. A repeated name changes nothing, and an empty list gives
    // 0.
    mask |= 1u << static_cast<unsigned>(layer);
  }
  return mask;
}

}  // namespace

WorldSettings::WorldSettings(World&) : settings_(std::make_unique<ProjectSettings>()) {}

std::uint32_t WorldSettings::GetMask(std::initializer_list<std::string_view> layerNames) const {
  return MaskOf(*settings_, layerNames);
}

std::uint32_t WorldSettings::GetMask(const std::vector<std::string>& layerNames) const {
  return MaskOf(*settings_, layerNames);
}

}  // namespace engine
