#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the game keeps what it writes (preferences, saves, the analytics log). Resolved from the
// environment once at start-up and handed to the services that need it; tests hand them a temporary one.
class DataDirectory {
 public:
  using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

  // REDOUBT_DATA_DIR when set, else $XDG_DATA_HOME/redoubt (absolute paths only), else
  // $HOME/.local/share/redoubt. Empty variables count as unset. FileError when none of them gives a path.
  static std::filesystem::path Resolve(const EnvironmentLookup& lookup);
  // Resolve with the process environment.
  static DataDirectory FromEnvironment();

  explicit DataDirectory(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path PathFor(std::string_view fileName) const { return root_ / std::filesystem::path(fileName); }
  // Creates the directory (and its parents) when missing.
  void EnsureExists() const;

 private:
  std::filesystem::path root_;
};

}  // namespace engine
