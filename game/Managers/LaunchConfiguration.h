#pragma once

#include "engine/reflect/AssetRef.h"
#include "game/Managers/LaunchOption.h"
#include "game/Managers/LaunchType.h"

namespace game {

// One launch type and the switches it selects.
struct LaunchConfiguration {
  LaunchType launchType = LaunchType::Development;
  engine::AssetRef<LaunchOption> launchOption;

  template <class V>
  void Reflect(V& v) {
    v("launchType", launchType);
    v("launchOption", launchOption);
  }
};

}  // namespace game
