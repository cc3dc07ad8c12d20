#pragma once

#include <stdexcept>
#include <string>

namespace game {

// Save data that cannot be turned back into a record at all.
class InvalidDataException : public std::runtime_error {
 public:
  explicit InvalidDataException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace game
