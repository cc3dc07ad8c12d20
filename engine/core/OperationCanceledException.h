#pragma once

#include <exception>

namespace engine {

// Thrown into a task whose wait was cancelled; a forgotten task that ends with it ends silently.
class OperationCanceledException : public std::exception {
 public:
  const char* what() const noexcept override { return "The operation was canceled."; }
};

}  // namespace engine
