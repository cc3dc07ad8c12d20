#pragma once

#include <filesystem>
#include <memory>

#include "app/GameHost.h"

namespace app::testing {

// The game over the shipped content, keeping its saves, preferences and analytics in `dataDirectory`.
inline std::unique_ptr<GameHost> MakeShippedHost(const std::filesystem::path& dataDirectory) {
  StartupOptions options;
  options.contentRoot = REDOUBT_ASSETS_DIR;
  options.dataDirectory = dataDirectory;
  return std::make_unique<GameHost>(options);
}

}  // namespace app::testing
