/*
 * Chooses the data directory from environment variables through a lookup function, so the same
 * order of choices works on the process environment or on supplied values. Resolve only computes a
 * path; EnsureExists is what touches the disk.
 */
#include "engine/services/DataDirectory.h"

#include <cstdlib>
#include <system_error>

#include "engine/services/FileError.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "redoubt";

std::optional<std::string> NonEmpty(const DataDirectory::EnvironmentLookup& lookup, std::string_view name) {
  std::optional<std::string> value = lookup(name);
  if (value && value->empty()) value.reset();
  return value;
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(const EnvironmentLookup& lookup) {
  // Used as given: no application folder is added, and a relative path is accepted.
  if (const auto explicitDir = NonEmpty(lookup, "REDOUBT_DATA_DIR")) return std::filesystem::path(*explicitDir);
  if (const auto xdg = NonEmpty(lookup, "XDG_DATA_HOME")) {
    const std::filesystem::path base(*xdg);
    // The base directory convention ignores relative values.
    if (base.is_absolute()) return base / kAppFolder;
  }
  // With XDG_DATA_HOME "data" (relative) and HOME "/home/u", control falls through to here and
  // gives /home/u/.local/share/redoubt.
  if (const auto home = NonEmpty(lookup, "HOME")) {
    return std::filesystem::path(*home) / ".local" / "share" / kAppFolder;
  }
  throw FileError({}, "no data directory: none of REDOUBT_DATA_DIR, XDG_DATA_HOME or HOME is set");
}

DataDirectory DataDirectory::FromEnvironment() {
  return DataDirectory(Resolve([](std::string_view name) -> std::optional<std::string> {
    // A string_view need not end in a null character, which getenv requires, hence the copy.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  }));
}

void DataDirectory::EnsureExists() const {
  std::error_code error;
  std::filesystem::create_directories(root_, error);
  if (error) throw FileError(root_, "cannot create directory: " + error.message());
}

}  // namespace engine
