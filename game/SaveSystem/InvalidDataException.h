#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace game {

// Save data that cannot be turned back into a record at all. The message is the documented one ("Save data
// is corrupted and cannot be loaded"); the file, when known, is kept beside it.
class InvalidDataException : public std::runtime_error {
 public:
  explicit InvalidDataException(const std::string& message) : std::runtime_error(message) {}
  InvalidDataException(const InvalidDataException& error, std::filesystem::path file)
      : std::runtime_error(error), file_(std::move(file)) {}

  // Empty when the data came from no file.
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace game
