#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/ProjectSettings.h"
#include "engine/core/WorldSubsystem.h"

namespace engine {

// The project settings a world runs with (layers, tags, the layer collision matrix, gravity), so components
// find layers by name through their world rather than through the content database:
//   const std::uint32_t mask = world().Subsystem<WorldSettings>().GetMask("Enemy", "Player");
// Built-in defaults (layer "Default" only, no tags) until the composition root sets the content's settings
// (engine::ApplyProjectSettings also gives the physics world their gravity and collision matrix). A copy:
// the content database that loaded the settings may go before the world.
class WorldSettings final : public WorldSubsystem {
 public:
  explicit WorldSettings(World& world);

  const ProjectSettings& project() const { return *settings_; }
  void Set(const ProjectSettings& settings) { settings_->CopyFrom(settings); }

  // -1 for an unknown name.
  int NameToLayer(std::string_view name) const { return settings_->NameToLayer(name); }
  std::string_view LayerToName(int layer) const { return settings_->LayerToName(layer); }
  // The named layers' bits; an unknown name adds nothing and is logged (a caller's mistake).
  std::uint32_t GetMask(std::initializer_list<std::string_view> layerNames) const;
  std::uint32_t GetMask(const std::vector<std::string>& layerNames) const;
  template <class... Names>
  requires(sizeof...(Names) > 0 && (std::is_convertible_v<const Names&, std::string_view> && ...)) std::uint32_t
      GetMask(const Names&... layerNames)
  const { return GetMask({std::string_view(layerNames)...}); }
  bool IsTagDefined(std::string_view tag) const { return settings_->IsTagDefined(tag); }

 private:
  std::unique_ptr<ProjectSettings> settings_;
};

}  // namespace engine
