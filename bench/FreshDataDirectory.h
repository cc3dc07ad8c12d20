#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

namespace bench {

// An empty data directory of its own for one run of a benchmark that starts the game, so saves, preferences
// and analytics of one run never reach the next: "<temp>/redoubt-<bench>-<pid>-<run>".
inline std::filesystem::path FreshDataDirectory(const std::string& bench, const std::string& run) {
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("redoubt-" + bench + "-" + std::to_string(::getpid()) + "-" + run);
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  return directory;
}

}  // namespace bench
