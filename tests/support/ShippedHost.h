#pragma once

#include <filesystem>
#include <memory>

#include "app/GameHost.h"
#include "game/Managers/LaunchOption.h"

namespace app::testing {

enum class FirstLaunch {
  AsShipped,  // a first launch goes on from the main menu into the first world
  AtTheMenu,  // it stays at the main menu, for tests of the menu itself
};

// The game over the shipped content, keeping its saves, preferences and analytics in `dataDirectory`.
inline std::unique_ptr<GameHost> MakeShippedHost(const std::filesystem::path& dataDirectory,
                                                 FirstLaunch firstLaunch = FirstLaunch::AsShipped) {
  StartupOptions options;
  options.contentRoot = REDOUBT_ASSETS_DIR;
  options.dataDirectory = dataDirectory;
  auto host = std::make_unique<GameHost>(options);
  if (firstLaunch == FirstLaunch::AtTheMenu)
    host->content().Load<game::LaunchOption>("settings/launch/production").forceWorld1OnFirstLaunch = false;
  return host;
}

}  // namespace app::testing
