#pragma once

#include <optional>
#include <string>

#include "engine/reflect/Asset.h"

namespace game {

// The switches of one kind of build.
class LaunchOption : public engine::Asset {
 public:
  bool enableTutorial = false;
  bool enableDebugButtons = false;
  bool forceWorld1OnFirstLaunch = false;
  // Reported as the analytics user property "build_environment"; none leaves the property unset.
  std::optional<std::string> environment;
  bool enableMusic = true;

  bool EnableTutorial() const { return enableTutorial; }
  bool EnableDebugButtons() const { return enableDebugButtons; }
  bool ForceWorld1OnFirstLaunch() const { return forceWorld1OnFirstLaunch; }
  const std::optional<std::string>& Environment() const { return environment; }
  bool EnableMusic() const { return enableMusic; }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("enableTutorial", enableTutorial);
    v("enableDebugButtons", enableDebugButtons);
    v("forceWorld1OnFirstLaunch", forceWorld1OnFirstLaunch);
    v("environment", environment);
    v("enableMusic", enableMusic);
  }
};

}  // namespace game
