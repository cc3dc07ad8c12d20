#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A required service that the scope and its parents cannot provide. typeName() is the C++ name of the type
// asked for, and what() says why, e.g. "Cannot resolve game::IEnemyFactory: it is not registered".
class ResolveException : public std::runtime_error {
 public:
  ResolveException(std::string typeName, const std::string& reason)
      : std::runtime_error("Cannot resolve " + typeName + ": " + reason), typeName_(std::move(typeName)) {}

  const std::string& typeName() const { return typeName_; }

 private:
  std::string typeName_;
};

}  // namespace engine
