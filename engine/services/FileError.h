#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// A file that could not be read, written or removed. what() reads "<path>: <problem>".
class FileError : public std::runtime_error {
 public:
  FileError(std::filesystem::path path, const std::string& problem)
      : std::runtime_error(path.empty() ? problem : path.string() + ": " + problem), path_(std::move(path)) {}

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
