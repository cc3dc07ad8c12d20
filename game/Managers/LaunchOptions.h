#pragma once

#include <vector>

#include "engine/reflect/Asset.h"
#include "game/Managers/LaunchConfiguration.h"
#include "game/Managers/LaunchOption.h"
#include "game/Managers/LaunchType.h"

namespace game {

// Selects the switches of the build by launch type. launchType is run-time state: start-up sets it to
// Production before anything reads an option.
class LaunchOptions : public engine::Asset {
 public:
  LaunchType launchType = LaunchType::Development;
  std::vector<LaunchConfiguration> launchConfigurations;

  // The option of the first configuration of the current launch type. False, with `option` null, when there
  // is no such configuration or it names no option, so no caller ever reads a missing option.
  bool TryGetLaunchOption(LaunchOption*& option) const;
  // The current launch type has an option and it shows the debug buttons.
  bool ShowsDebugButtons() const;
  void SetLaunchType(LaunchType type) { launchType = type; }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("launchType", launchType);
    v("launchConfigurations", launchConfigurations);
  }
};

}  // namespace game
