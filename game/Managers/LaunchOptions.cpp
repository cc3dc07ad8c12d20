#include "game/Managers/LaunchOptions.h"

namespace game {

bool LaunchOptions::TryGetLaunchOption(LaunchOption*& option) const {
  option = nullptr;
  for (const LaunchConfiguration& configuration : launchConfigurations) {
    // The first entry of the current type decides: if it names no option the search ends with
    // false, even if a later entry of that type has one.
    if (configuration.launchType != launchType) continue;
    option = configuration.launchOption.Get();
    return option != nullptr;
  }
  return false;
}

bool LaunchOptions::ShowsDebugButtons() const {
  LaunchOption* option = nullptr;
  return TryGetLaunchOption(option) && option->enableDebugButtons;
}

}  // namespace game
