#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace game {

// An argument outside the values an operation accepts; names the argument and carries the offending value.
class ArgumentOutOfRangeException : public std::out_of_range {
 public:
  ArgumentOutOfRangeException(std::string paramName, std::int64_t actualValue)
      : std::out_of_range("Specified argument was out of the range of valid values. (Parameter '" + paramName +
                          "') Actual value was " + std::to_string(actualValue) + "."),
        paramName_(std::move(paramName)),
        actualValue_(actualValue) {}

  const std::string& paramName() const { return paramName_; }
  std::int64_t actualValue() const { return actualValue_; }

 private:
  std::string paramName_;
  std::int64_t actualValue_;
};

}  // namespace game
